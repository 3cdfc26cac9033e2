import { useEffect, useState } from "react";
import { Avatar, Icon } from "../../kit";
import type { Call } from "../../core/records/events";
import type { UserSummary } from "../../core/records/users";
import { callMinutesLeft } from "../model";

interface CallCardProps {
  call: Call;
  receivedAt: number;
  me: string;
  who: (userId: string) => UserSummary | null;
  busy: boolean;
  onJoin: (inside: boolean) => void;
  onStart: () => void;
  onCancel: () => void;
}

const REFRESH_MS = 15_000;
const MAX_FACES = 6;

/** An open gathering call: how far it got, who is in, and what the user can do about it. */
export function CallCard({
  call,
  receivedAt,
  me,
  who,
  busy,
  onJoin,
  onStart,
  onCancel,
}: CallCardProps) {
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), REFRESH_MS);
    return () => clearInterval(timer);
  }, []);
  const minutes = callMinutesLeft(call, receivedAt, now);
  const organiser = call.by_id === me;
  const inside = call.base.includes(me);
  const joined = call.joined.includes(me);
  const faces = [...new Set([...call.base, ...call.joined])].slice(
    0,
    MAX_FACES,
  );
  const fill = Math.min(1, call.total > 0 ? call.count / call.total : 0);

  return (
    <section
      className="ev-call"
      role="group"
      aria-label={`Сбор: ${call.title}`}
    >
      <div className="ev-call-head">
        <Icon name="users" size={16} />
        <span className="ev-call-title">{call.title}</span>
        <span className="hint">
          {organiser ? "Вы собираете" : `Собирает ${call.by}`} · «
          {call.channel_name}»
        </span>
      </div>
      <div className="ev-call-bar" aria-hidden="true">
        <span style={{ width: `${fill * 100}%` }} />
      </div>
      <p className="ev-call-count">
        <b>
          {call.count} из {call.total}
        </b>{" "}
        нужно ещё {call.need} ·{" "}
        {minutes > 0 ? `ещё ${minutes} мин` : "вот-вот погаснет"}
      </p>
      <div className="ev-call-faces">
        {faces.map((id) => {
          const person = who(id);
          return (
            <Avatar
              key={id}
              id={id}
              name={person?.display_name ?? "?"}
              url={person?.avatar_url}
              pelkin={person?.pelkin}
            />
          );
        })}
      </div>
      <div className="ev-call-actions">
        {organiser ? (
          <>
            <button
              type="button"
              className="button"
              disabled={busy}
              onClick={onCancel}
            >
              Отменить
            </button>
            <button
              type="button"
              className="button button-primary"
              disabled={busy}
              onClick={onStart}
            >
              Начать сейчас
            </button>
          </>
        ) : inside ? (
          <span className="hint">Вы уже в канале</span>
        ) : (
          <button
            type="button"
            className={joined ? "button" : "button button-primary"}
            aria-pressed={joined}
            disabled={busy}
            onClick={() => onJoin(!joined)}
          >
            <Icon name={joined ? "check" : "plus"} size={16} />
            {joined ? "В деле, передумать" : "В деле"}
          </button>
        )}
      </div>
    </section>
  );
}
