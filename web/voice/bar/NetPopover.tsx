import { useId, useRef } from "react";
import { Icon, placePopover, useDismiss, type AnchorRect } from "../../kit";
import { Portal } from "../../kit/popover/Portal";
import { usePlacement } from "../../kit/popover/usePlacement";
import type { OwnStats } from "../engine/voiceState";
import { connectionVerdict, signalBars } from "../stats";
import { NetBars } from "./NetBars";
import { netFigures } from "./netFigures";

/** The user's own link: which server and codec, and a way to change the server. */
export interface OwnNet {
  server: string | null;
  codec: string;
  onServer?: () => void;
}

interface NetPopoverProps {
  anchor: HTMLElement;
  title: string;
  stats: OwnStats;
  own?: OwnNet;
  onClose: (byEscape: boolean) => void;
}

export function NetPopover({
  anchor,
  title,
  stats,
  own,
  onClose,
}: NetPopoverProps) {
  const box = useRef<HTMLDivElement>(null);
  const { style } = usePlacement(
    box,
    (width, height) => {
      const rect: AnchorRect = anchor.getBoundingClientRect();
      return own
        ? placePopover(rect, width, height, "top", "start")
        : placePopover(rect, width, height, "bottom", "end");
    },
    [anchor, own],
  );
  useDismiss(true, [box, { current: anchor }], (reason) =>
    onClose(reason === "escape"),
  );
  const verdict = connectionVerdict(stats);
  const titleId = useId();
  return (
    <Portal>
      <div
        ref={box}
        className="popover net-pop"
        role="dialog"
        aria-labelledby={titleId}
        style={style}
      >
        <div className="net-pop-head">
          <NetBars level={signalBars(stats)} />
          <strong id={titleId}>{title}</strong>
        </div>
        <dl className="net-pop-figures">
          {netFigures(stats).map((figure) => (
            <div
              key={figure.label}
              className={figure.bad ? "is-bad" : undefined}
            >
              <dt>{figure.label}</dt>
              <dd>{figure.value}</dd>
            </div>
          ))}
        </dl>
        <p className="net-pop-note">{verdict.note}</p>
        {own && (
          <>
            {verdict.advice.map((line) => (
              <p key={line} className="hint">
                {line}
              </p>
            ))}
            <p className="hint">
              {own.server === null
                ? "Сервер…"
                : `Сервер: ${own.server}. Кодек ${own.codec}`}
            </p>
            {own.onServer && (
              <button
                type="button"
                className="button button-small"
                onClick={() => {
                  onClose(false);
                  own.onServer?.();
                }}
              >
                <Icon name="stream" size={14} />
                Сменить сервер…
              </button>
            )}
          </>
        )}
      </div>
    </Portal>
  );
}
