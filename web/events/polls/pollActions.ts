import type { Poll } from "../../core/records/events";
import type { UserSummary } from "../../core/records/users";

export interface PollCardActions {
  me: string;
  who: (userId: string) => UserSummary | null;
  /** yes: a vote or "Могу"; false: "Не могу"; null takes the user's mark back. */
  onVote: (poll: Poll, optionId: string, yes: boolean | null) => void;
  onClose: (poll: Poll) => void;
}
