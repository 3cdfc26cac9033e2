import { Icon } from "../../kit";
import type { Poll } from "../../core/records/events";
import { Faces } from "../views/Faces";
import { RollingNumber } from "../views/RollingNumber";
import { useNow } from "../views/useNow";
import { hourMinuteText, shortDayText } from "../model";
import type { PollCardActions } from "./pollActions";
import { answeredText, pollLeaders, timeOrder } from "./pollMath";
import { PollHead } from "./PollHead";
import { PollMeta } from "./PollMeta";
import { useClosingPoll } from "./useClosingPoll";

/** A time poll: each moment answered "Могу" or "Не могу", the most convenient marked. */
export function TimePollCard({
  poll: sent,
  a,
}: {
  poll: Poll;
  a: PollCardActions;
}) {
  const now = useNow();
  const poll = useClosingPoll(sent);
  const sorted = timeOrder(poll);
  const linked = poll.event_id ? a.event(poll.event_id) : null;
  const picked = poll.event_id
    ? (sorted.find(
        (o) =>
          linked && o.at && Date.parse(o.at) === Date.parse(linked.starts_at),
      ) ?? sorted[0])
    : null;
  const best = new Set(poll.closed && picked ? [picked.id] : pollLeaders(poll));
  const mayAssign = !poll.closed && poll.author_id === a.me && !poll.event_id;
  return (
    <section
      className={
        poll.closed
          ? "ev-poll ev-poll--time is-closed"
          : "ev-poll ev-poll--time"
      }
      data-poll={poll.id}
    >
      <PollHead poll={poll} icon="calendar" />
      <ul className="ev-tp-opts">
        {sorted.map((option) => {
          const can = poll.mine.includes(option.id);
          const cant = poll.mine_cant.includes(option.id);
          const isBest = best.has(option.id);
          const at = option.at ? new Date(option.at) : null;
          return (
            <li
              key={option.id}
              className={
                isBest
                  ? "ev-tp-o is-best"
                  : poll.closed
                    ? "ev-tp-o is-dim"
                    : "ev-tp-o"
              }
              data-option={option.id}
            >
              <span className="ev-tp-when">
                {at ? shortDayText(at) : option.text}
                {at && <b> {hourMinuteText(at)}</b>}
              </span>
              {isBest && (
                <span className="tag ev-win">
                  <Icon name={picked ? "check" : "star"} size={12} />
                  {picked ? "Назначено" : "Удобнее всем"}
                </span>
              )}
              <span
                className="ev-tp-can"
                title={`Могут: ${option.count}${option.cant_count ? `, не могут: ${option.cant_count}` : ""}`}
              >
                {!poll.anonymous && (
                  <Faces
                    ids={option.voters}
                    who={a.who}
                    max={4}
                    size={20}
                    more={false}
                  />
                )}
                <RollingNumber value={option.count} />
              </span>
              {!poll.closed && (
                <span className="ev-tp-ans">
                  <button
                    type="button"
                    className="ev-a"
                    data-k="yes"
                    aria-pressed={can}
                    onClick={() => a.onVote(poll, option.id, can ? null : true)}
                  >
                    Могу
                  </button>
                  <button
                    type="button"
                    className="ev-a"
                    data-k="no"
                    aria-pressed={cant}
                    onClick={() =>
                      a.onVote(poll, option.id, cant ? null : false)
                    }
                  >
                    Не могу
                  </button>
                </span>
              )}
              {mayAssign && (
                <button
                  type="button"
                  className={
                    isBest
                      ? "button button-primary button-small"
                      : "button button-small"
                  }
                  onClick={() => a.onAssign(poll, option.id)}
                >
                  Назначить
                </button>
              )}
            </li>
          );
        })}
      </ul>
      <footer className="ev-poll-foot">
        {poll.event_id ? (
          <>
            <span className="ev-poll-meta">
              Кто мог, записаны в «Иду» · {answeredText(poll.voters)}
            </span>
            {linked && (
              <button
                type="button"
                className="button button-quiet button-small"
                onClick={() => a.onOpenEvent(linked.id)}
              >
                Открыть мероприятие
              </button>
            )}
          </>
        ) : (
          <PollMeta poll={poll} now={now} />
        )}
      </footer>
    </section>
  );
}
