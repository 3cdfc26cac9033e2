import type { Event, Poll } from "../../core/records/events";
import type { UserSummary } from "../../core/records/users";

export interface PollCardActions {
  me: string;
  who: (userId: string) => UserSummary | null;
  /** An event of the loaded schedule. */
  event: (eventId: string) => Event | null;
  onOpenEvent: (eventId: string) => void;
  /** yes: a vote or "Могу"; false: "Не могу"; null takes the user's mark back. */
  onVote: (poll: Poll, optionId: string, yes: boolean | null) => void;
  onClose: (poll: Poll) => void;
  onAssign: (poll: Poll, optionId: string) => void;
}
