import { useEffect, useRef, useState } from "react";
import { Segmented, placePopover, useDismiss } from "../../kit";
import { Portal } from "../../kit/popover/Portal";
import { usePlacement } from "../../kit/popover/usePlacement";
import { READY_SECONDS_CHOICES } from "./readySeconds";

interface ReadyStartPopoverProps {
  anchor: HTMLElement;
  seconds: number;
  onClose: () => void;
  onStart: (seconds: number) => void;
}

const LENGTHS = READY_SECONDS_CHOICES.map((n) => ({
  id: String(n),
  label: `${n} с`,
}));

/** Asks how long everyone gets to answer before the check starts. */
export function ReadyStartPopover({
  anchor,
  seconds,
  onClose,
  onStart,
}: ReadyStartPopoverProps) {
  const box = useRef<HTMLDivElement>(null);
  const anchorRef = useRef(anchor);
  const [chosen, setChosen] = useState(String(seconds));
  const { style, placed } = usePlacement(
    box,
    (width, height) =>
      placePopover(
        anchor.getBoundingClientRect(),
        width,
        height,
        "bottom",
        "end",
      ),
    [anchor],
  );
  useDismiss(true, [box, anchorRef], (reason) => {
    onClose();
    if (reason === "escape") anchor.focus();
  });
  // Hidden boxes cannot take the focus: wait until the popover is placed and shown.
  const shown = placed !== null;
  useEffect(() => {
    if (shown)
      box.current?.querySelector<HTMLElement>(".segment.is-active")?.focus();
  }, [shown]);

  return (
    <Portal>
      <div
        ref={box}
        className="popover ready-pop"
        role="dialog"
        aria-label="Проверить готовность"
        style={style}
      >
        <h3 className="ready-pop-title">Проверить готовность</h3>
        <p className="hint">
          Все в канале услышат сигнал и увидят кнопку «Готов». Вас отметим
          готовым сразу.
        </p>
        <div className="ready-pop-field">
          <span className="ready-pop-label">Время на ответ</span>
          <Segmented
            options={LENGTHS}
            value={chosen}
            onChange={setChosen}
            label="Время на ответ"
          />
        </div>
        <div className="ready-pop-actions">
          <button type="button" className="button" onClick={onClose}>
            Отмена
          </button>
          <button
            type="button"
            className="button button-primary"
            onClick={() => onStart(Number(chosen))}
          >
            Начать проверку
          </button>
        </div>
      </div>
    </Portal>
  );
}
