import type { Iso } from "./users";

// The records of scheduled events, polls and gathering calls as the service sends them.

export type EventAnswerKind = "yes" | "maybe" | "no";
export type EventState = "planned" | "live" | "past" | "off";

export interface EventAnswer {
  user_id: string;
  answer: EventAnswerKind;
  /** The order of seats: the earlier "yes" holds the earlier seat. */
  answered_at: Iso;
  came: boolean;
  late_min: number | null;
}

export interface EventRepeat {
  /** Monday = 0 … Sunday = 6, sorted. */
  weekdays: number[];
  every_weeks: 1 | 2;
  until: Iso | null;
  /** The author's offset from UTC in minutes, east positive. */
  tz_offset_min: number;
}

export interface EventInvite {
  all: boolean;
  roles: string[];
  users: string[];
}

export interface Event {
  id: string;
  community_id: string;
  kind: string;
  name: string;
  starts_at: Iso;
  /** 0 when not given; counts as 120 wherever an end is needed. */
  duration_min: number;
  channel_id: string | null;
  party: boolean;
  party_channel_id: string | null;
  invite: EventInvite;
  /** 0: no seat limit. */
  cap: number;
  gather_min: number;
  ready: boolean;
  description: string;
  repeat: EventRepeat | null;
  post_channel_id: string | null;
  mention: boolean;
  series_id: string | null;
  state: EventState;
  answers: EventAnswer[];
  held_for: string | null;
  held_until: Iso | null;
  created_by: string;
  cancel_reason: string | null;
  /** A socket payload whose answers are to be taken from the client's own copy. */
  partial?: boolean;
}

/** The body of a new event; an edit sends the same fields plus the scope. */
export interface EventDraft {
  kind: string;
  name: string;
  starts_at: Iso;
  duration_min: number;
  channel_id: string | null;
  party: boolean;
  invite: EventInvite;
  cap: number;
  gather_min: number;
  ready: boolean;
  description: string;
  repeat: EventRepeat | null;
  post_channel_id: string | null;
  mention: boolean;
  from_poll?: string;
  from_option?: string;
}

/** "one": this occurrence; "following": this and the later ones of its series. */
export type EventScope = "one" | "following";

export interface PollOption {
  id: string;
  text: string;
  at: Iso | null;
  count: number;
  cant_count: number;
  voters: string[];
}

export interface Poll {
  id: string;
  channel_id: string;
  event_id: string | null;
  kind: "plain" | "time";
  question: string;
  options: PollOption[];
  /** Option ids the receiving user voted for. */
  mine: string[];
  mine_cant: string[];
  multi: boolean;
  anonymous: boolean;
  closed: boolean;
  closes_at: Iso | null;
  author_id: string;
  voters: number;
}

/** "cancelled": the organiser called it off; "expired": nobody filled it in time. */
export type CallState = "open" | "done" | "expired" | "cancelled";

/** A gathering call: people press "В деле" until the channel can be filled. */
export interface Call {
  id: string;
  community_id: string;
  channel_name: string;
  state: CallState;
  by: string;
  by_id: string;
  title: string;
  total: number;
  count: number;
  need: number;
  joined: string[];
  base: string[];
  expires_at: Iso;
  /** The service's clock when the record was sent. */
  now: Iso;
  event_id: string | null;
}

// Ready checks keep their own record in the ready-check feature; only the id is relied on here.
export interface ReadyCheck {
  id: string;
  [field: string]: unknown;
}
