import type { Event, Poll } from "./events";
import type { Iso, UserSummary } from "./users";

export interface MessageLink {
  url: string;
  host: string;
  /** "blocked", "lookalike", "internal", "known"; anything else means no verdict. */
  verdict: string;
  like?: string;
}

export interface Message {
  id: string;
  channel_id: string;
  /** Absent in direct chats. */
  community_id?: string;
  author: UserSummary;
  body: string;
  created_at: Iso;
  mentions: string[];
  mention_everyone: boolean;
  links: MessageLink[];
  poll?: Poll;
  poll_id?: string;
  event_id?: string;
  event?: Event;
}
