import { Icon } from "../kit";
import type { MentionCandidate } from "./chatTypes";
import { UserAvatar } from "./UserAvatar";

interface MentionSuggestProps {
  candidates: readonly MentionCandidate[];
  index: number;
  onHover: (index: number) => void;
  onPick: (candidate: MentionCandidate) => void;
}

export function MentionSuggest({
  candidates,
  index,
  onHover,
  onPick,
}: MentionSuggestProps) {
  return (
    <div
      id="mention-suggest"
      className="popover menu mention-suggest"
      role="listbox"
      aria-label="Кого упомянуть"
    >
      {candidates.map((candidate, i) => (
        <div key={candidate.handle} role="option" aria-selected={i === index}>
          <button
            type="button"
            tabIndex={-1}
            className={i === index ? "menu-item is-active" : "menu-item"}
            // The text area keeps the focus, so typing goes on after a click.
            onMouseDown={(event) => event.preventDefault()}
            onMouseEnter={() => onHover(i)}
            onClick={() => onPick(candidate)}
          >
            {candidate.user ? (
              <UserAvatar user={candidate.user} />
            ) : (
              <Icon name="users" size={18} />
            )}
            <span className="mention-suggest-name">{candidate.name}</span>
            <span className="mention-suggest-handle">@{candidate.handle}</span>
          </button>
        </div>
      ))}
    </div>
  );
}
