import { useEffect, useRef } from "react";
import { Icon } from "../../kit";
import type { Event } from "../../core/records/events";
import type { UserSummary } from "../../core/records/users";
import type { GatherPromptMode } from "../controller/noticeHandler";
import { seatedUserIds } from "../model";
import { Faces } from "./Faces";
import { useAutoJoin } from "./useAutoJoin";
import "./gather.css";

export interface GatherPromptProps {
  e: Event;
  mode: GatherPromptMode;
  who: (userId: string) => UserSummary | null;
  channelName: string;
  hereIds: readonly string[];
  /** The voice channel the user is in now, for mode "other". */
  currentName: string | null;
  onJoin: () => void;
  onLate: () => void;
  onNo: () => void;
  onLater: () => void;
  onClose: () => void;
  onAsk: () => void;
  top: number;
}

const CELLS = [...Array(10).keys()];
const JOIN_LABELS = {
  auto: "Войти сейчас",
  call: "Войти",
  other: "Перейти",
} as const;

/** The alert that an event begins: go in, count down to going in, or, short of people, gather more. */
export function GatherPrompt({
  e,
  mode,
  who,
  channelName,
  hereIds,
  currentName,
  onJoin,
  onLate,
  onNo,
  onLater,
  onClose,
  onAsk,
  top,
}: GatherPromptProps) {
  const seated = seatedUserIds(e).length;
  const seconds = useAutoJoin(mode === "auto", onJoin);
  const first = useRef<HTMLButtonElement>(null);
  useEffect(() => first.current?.focus(), []);
  const title =
    mode === "short"
      ? `${e.name}: не хватает ${e.cap - seated}`
      : `${e.name} начинается`;
  const line =
    mode === "other"
      ? `Вы сейчас в «${currentName ?? ""}». В канале уже ${hereIds.length} из ${seated}`
      : mode === "short"
        ? `Начало сейчас, идут ${seated} из ${e.cap}. Сбор позовёт сообщество сразу в «${channelName}»`
        : `В канале уже ${hereIds.length} из ${seated}`;
  return (
    <div
      className="ev-gather"
      role="alertdialog"
      aria-label={title}
      style={{ top }}
      onKeyDown={(event) => {
        if (event.key !== "Escape") return;
        event.stopPropagation();
        onClose();
      }}
    >
      <header className="ev-gather-head">
        <strong>{title}</strong>
        <button
          type="button"
          className="icon-button"
          aria-label="Закрыть, останется строка сверху"
          onClick={onClose}
        >
          <Icon name="close" size={14} />
        </button>
      </header>
      <p className="ev-gather-line">{line}</p>
      <Faces
        ids={mode === "short" ? seatedUserIds(e) : hereIds}
        who={who}
        max={6}
        size={28}
      />
      {mode === "auto" && (
        <>
          <div className="ev-gather-cells" aria-hidden="true">
            {CELLS.map((k) => (
              <span key={k} className={k < seconds ? "is-lit" : undefined} />
            ))}
          </div>
          <p className="ev-gather-count" role="timer">
            Заходим в «{channelName}» через <b>{seconds}</b> с
          </p>
        </>
      )}
      <div className="ev-gather-actions">
        {mode === "short" ? (
          <>
            <button
              ref={first}
              type="button"
              className="button"
              onClick={onClose}
            >
              Начать так
            </button>
            <button
              type="button"
              className="button button-primary"
              onClick={onAsk}
            >
              Объявить сбор
            </button>
          </>
        ) : (
          <>
            {mode === "auto" ? (
              <button type="button" className="button" onClick={onLater}>
                Не сейчас
              </button>
            ) : (
              <>
                <button type="button" className="button" onClick={onNo}>
                  Не смогу
                </button>
                <button type="button" className="button" onClick={onLate}>
                  Опоздаю на 10 мин
                </button>
              </>
            )}
            <button
              ref={first}
              type="button"
              className="button button-primary"
              onClick={onJoin}
            >
              {JOIN_LABELS[mode]}
            </button>
          </>
        )}
      </div>
    </div>
  );
}
