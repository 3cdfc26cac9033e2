import { useRef, useState } from "react";
import { Icon } from "../../kit";
import { ReadyStartPopover } from "./ReadyStartPopover";

interface ReadyStartButtonProps {
  /** Nobody else is in the channel. */
  alone: boolean;
  /** The length offered first. */
  seconds: number;
  onStart: (seconds: number) => void;
}

export function ReadyStartButton({
  alone,
  seconds,
  onStart,
}: ReadyStartButtonProps) {
  const button = useRef<HTMLButtonElement>(null);
  const [open, setOpen] = useState(false);
  return (
    <>
      <button
        ref={button}
        type="button"
        className={
          open
            ? "button button-with-icon ready-go is-open"
            : "button button-with-icon ready-go"
        }
        disabled={alone}
        aria-expanded={open}
        aria-haspopup="dialog"
        data-tip={
          alone
            ? "В канале нет никого, кроме вас"
            : "Спросить всех в канале «Готов?»"
        }
        onClick={() => setOpen((now) => !now)}
      >
        <Icon name="check" size={16} /> Готовность
      </button>
      {open && button.current && (
        <ReadyStartPopover
          anchor={button.current}
          seconds={seconds}
          onClose={() => setOpen(false)}
          onStart={(chosen) => {
            setOpen(false);
            onStart(chosen);
          }}
        />
      )}
    </>
  );
}
