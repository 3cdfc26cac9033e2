import type { CSSProperties } from "react";
import { Icon } from "../../kit";
import type { Poll } from "../../core/records/events";
import { RollingNumber } from "../views/RollingNumber";
import { useNow } from "../views/useNow";
import type { PollCardActions } from "./pollActions";
import { pollLeaders, pollPercent, pollRevealed, votersText } from "./pollMath";
import { PollHead } from "./PollHead";
import { PollMeta } from "./PollMeta";
import { useClosingPoll } from "./useClosingPoll";

/** A plain poll in chat: results stay hidden until the user answers. */
export function PollCard({
  poll: sent,
  a,
}: {
  poll: Poll;
  a: PollCardActions;
}) {
  const now = useNow();
  const poll = useClosingPoll(sent);
  const revealed = pollRevealed(poll, a.me);
  const leaders = new Set(poll.closed ? pollLeaders(poll) : []);
  const classes = ["ev-poll"];
  if (poll.closed) classes.push("is-closed");
  if (revealed) classes.push("is-seen");
  return (
    <section className={classes.join(" ")} data-poll={poll.id}>
      <PollHead poll={poll} icon="poll" />
      <div className="ev-pl-opts" role="group" aria-label="Варианты">
        {poll.options.map((option) => {
          const voted = poll.mine.includes(option.id);
          const wins = leaders.has(option.id);
          const percent = pollPercent(poll, option);
          const classNames = ["ev-pl-o"];
          if (voted) classNames.push("is-mine");
          if (wins) classNames.push("is-win");
          return (
            <button
              key={option.id}
              type="button"
              className={classNames.join(" ")}
              aria-pressed={voted}
              disabled={poll.closed}
              title={
                revealed && !poll.anonymous
                  ? votersText(option.voters, option.count, a.who)
                  : undefined
              }
              style={{ "--f": revealed ? percent / 100 : 0 } as CSSProperties}
              onClick={() => a.onVote(poll, option.id, voted ? null : true)}
            >
              <span className={poll.multi ? "ev-pl-mark is-sq" : "ev-pl-mark"}>
                {voted && <Icon name="check" size={12} />}
              </span>
              <span className="ev-pl-text">{option.text}</span>
              {wins && (
                <span className="tag ev-win">
                  <Icon name="crown" size={12} />
                  Победил
                </span>
              )}
              {revealed && (
                <span className="ev-pl-pct">
                  <RollingNumber value={percent} />%
                </span>
              )}
            </button>
          );
        })}
      </div>
      <footer className="ev-poll-foot">
        <PollMeta poll={poll} now={now} />
        {poll.author_id === a.me && !poll.closed && (
          <button
            type="button"
            className="button button-quiet button-small"
            onClick={() => a.onClose(poll)}
          >
            Закрыть опрос
          </button>
        )}
      </footer>
    </section>
  );
}
