import { Avatar, Icon } from "../../kit";
import {
  readyPromptAnnouncement,
  readyPromptState,
  readyPromptTexts,
} from "./readyAnswerTexts";
import { ReadyClock } from "./ReadyClock";
import type { ReadyCheckView } from "./readyCheckTracker";
import { ReadyKeyHint } from "./ReadyKeyHint";

export interface ReadyKeys {
  /** Labels of the keys bound to the answers, or null when unbound. */
  ready: string | null;
  notReady: string | null;
}

export interface ReadyStarterAvatar {
  id: string;
  name: string;
  url: string | null;
  pelkin: string | null;
}

interface ReadyAnswerCardProps {
  view: ReadyCheckView;
  channelName: string;
  /** The voice room is on screen. */
  inRoom: boolean;
  keys: ReadyKeys;
  byAvatar: ReadyStarterAvatar;
  onAnswer: (ready: boolean) => void;
  onClose: () => void;
}

/** Asks the user "Готов?" and shows the answer given, then the result. */
export function ReadyAnswerCard({
  view,
  channelName,
  inRoom,
  keys,
  byAvatar,
  onAnswer,
  onClose,
}: ReadyAnswerCardProps) {
  const state = readyPromptState(view);
  const texts = readyPromptTexts(view, state, channelName, inRoom);
  const asking = state === "ask" || state === "late";
  return (
    <section
      className={`ready-prompt arrives is-${state}`}
      aria-label="Проверка готовности"
    >
      <span className="ready-prompt-ic" aria-hidden="true">
        {texts.icon ? (
          <Icon name={texts.icon} size={20} />
        ) : (
          <Avatar
            id={byAvatar.id}
            name={byAvatar.name}
            url={byAvatar.url}
            pelkin={byAvatar.pelkin}
          />
        )}
      </span>
      <div className="ready-prompt-text">
        <strong className="ready-prompt-title">{texts.title}</strong>
        <span className="ready-prompt-line">{texts.line}</span>
      </div>
      {view.status === "run" && <ReadyClock view={view} />}
      <div className="ready-prompt-actions">
        {(asking || state === "no") && (
          <button
            type="button"
            className="button button-primary"
            onClick={() => onAnswer(true)}
          >
            Готов <ReadyKeyHint label={keys.ready} />
          </button>
        )}
        {asking && (
          <button
            type="button"
            className="button"
            onClick={() => onAnswer(false)}
          >
            Не готов <ReadyKeyHint label={keys.notReady} />
          </button>
        )}
        {state === "yes" && (
          <button
            type="button"
            className="button"
            onClick={() => onAnswer(false)}
          >
            Я не готов <ReadyKeyHint label={keys.notReady} />
          </button>
        )}
        {view.status !== "run" && (
          <button type="button" className="button" onClick={onClose}>
            Закрыть
          </button>
        )}
      </div>
      <span className="visually-hidden" aria-live="assertive">
        {readyPromptAnnouncement(view, state, texts, keys)}
      </span>
    </section>
  );
}
