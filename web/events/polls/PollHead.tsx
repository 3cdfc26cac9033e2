import { Icon, type IconName } from "../../kit";
import type { Poll } from "../../core/records/events";

export function PollHead({ poll, icon }: { poll: Poll; icon: IconName }) {
  return (
    <header className="ev-poll-head">
      <Icon name={icon} size={16} />
      <b>{poll.question}</b>
      {poll.closed && (
        <span className="tag">
          <Icon name="lock" size={12} />
          Опрос закрыт
        </span>
      )}
    </header>
  );
}
