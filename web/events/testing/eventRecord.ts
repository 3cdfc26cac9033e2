import type { Call, Event, EventAnswer, Poll } from "../../core/records/events";

// Records for tests, filled with plain defaults; each test states only what it is about.

export function eventRecord(fields: Partial<Event> = {}): Event {
  return {
    id: "ev1",
    community_id: "c1",
    kind: "train",
    name: "Тренировка",
    starts_at: "2025-06-10T18:00:00.000Z",
    duration_min: 60,
    channel_id: "v1",
    party: false,
    party_channel_id: null,
    invite: { all: true, roles: [], users: [] },
    cap: 0,
    gather_min: 0,
    ready: false,
    description: "",
    repeat: null,
    post_channel_id: null,
    mention: false,
    series_id: null,
    state: "planned",
    answers: [],
    held_for: null,
    held_until: null,
    created_by: "owner",
    cancel_reason: null,
    ...fields,
  };
}

/** A "yes" of each user, a minute apart, in the given order. */
export function yesAnswers(...userIds: string[]): EventAnswer[] {
  return userIds.map((user_id, i) => ({
    user_id,
    answer: "yes",
    answered_at: new Date(Date.UTC(2025, 5, 1, 10, i)).toISOString(),
    came: false,
    late_min: null,
  }));
}

export function callRecord(fields: Partial<Call> = {}): Call {
  return {
    id: "call1",
    community_id: "c1",
    channel_name: "Общий",
    state: "open",
    by: "Алиса",
    by_id: "alice",
    title: "Микс",
    total: 5,
    count: 1,
    need: 4,
    joined: [],
    base: ["alice"],
    expires_at: "2025-06-10T18:15:00.000Z",
    now: "2025-06-10T18:00:00.000Z",
    event_id: null,
    ...fields,
  };
}

export function pollRecord(fields: Partial<Poll> = {}): Poll {
  return {
    id: "p1",
    channel_id: "t1",
    event_id: null,
    kind: "plain",
    question: "Какую карту?",
    options: [],
    mine: [],
    mine_cant: [],
    multi: false,
    anonymous: false,
    closed: false,
    closes_at: null,
    author_id: "a",
    voters: 0,
    ...fields,
  };
}
