import { Icon, Swap } from "../../kit";
import { ReadyClock } from "./ReadyClock";
import type { ReadyCheckView } from "./readyCheckTracker";
import {
  READY_STATUS_ICONS,
  readyAgainLabel,
  readyCountText,
  readyStatusTexts,
} from "./readyStatusTexts";
import { readyTallyText } from "./readyTally";

interface ReadyStatusCardProps {
  view: ReadyCheckView;
  meId: string;
  /** The user started the check or may run checks here. */
  canManage: boolean;
  onCancel: () => void;
  onAgain: () => void;
  onClose: () => void;
}

/** The check's state for everyone in the voice room: tally, countdown and result. */
export function ReadyStatusCard({
  view,
  meId,
  canManage,
  onCancel,
  onAgain,
  onClose,
}: ReadyStatusCardProps) {
  const { title, line } = readyStatusTexts(view, meId, canManage);
  const running = view.status === "run";
  const again = canManage ? readyAgainLabel(view) : null;
  return (
    <div className={`ready-strip is-${view.status}`}>
      <span className="ready-strip-ic" aria-hidden="true">
        <Icon name={READY_STATUS_ICONS[view.status]} size={16} />
      </span>
      <span className="ready-strip-text">
        <Swap state={title} className="ready-strip-title">
          {title}
        </Swap>
        <Swap state={line} className="ready-strip-line">
          {line}
        </Swap>
      </span>
      {running && canManage && (
        <>
          <ReadyClock view={view} />
          <span className="ready-strip-count">
            {readyCountText(view)} · {readyTallyText(view.tally)}
          </span>
        </>
      )}
      <span className="banner-actions">
        {running && canManage && (
          <button
            type="button"
            className="button button-small"
            onClick={onCancel}
          >
            Отменить
          </button>
        )}
        {again && (
          <button
            type="button"
            className="button button-small"
            onClick={onAgain}
          >
            {again}
          </button>
        )}
        {!running && (
          <button
            type="button"
            className="button button-small"
            onClick={onClose}
          >
            Закрыть
          </button>
        )}
      </span>
      <span className="visually-hidden" aria-live="polite">
        {running ? "" : `${title}. ${line}`}
      </span>
    </div>
  );
}
