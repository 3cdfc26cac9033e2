import type { Event, EventDraft } from "../../core/records/events";

export const DEFAULT_HOUR = 20;
export const MAX_CAP = 500;
const DEFAULT_CAP = 10;

/** Today at 20:00 local time, or tomorrow from 20:00 on. */
export function defaultEventStart(now: Date): Date {
  const start = new Date(now);
  if (now.getHours() >= DEFAULT_HOUR) start.setDate(start.getDate() + 1);
  start.setHours(DEFAULT_HOUR, 0, 0, 0);
  return start;
}

/** A new event's draft; it meets in the first of the channels offered, when there is one. */
export function newEventDraft(
  kind: string,
  voiceChannelIds: readonly string[],
  now: Date,
  postChannelId: string | null,
): EventDraft {
  return {
    kind,
    name: "",
    starts_at: defaultEventStart(now).toISOString(),
    duration_min: 120,
    channel_id: voiceChannelIds[0] ?? null,
    party: false,
    invite: { all: true, roles: [], users: [] },
    cap: 0,
    gather_min: 5,
    ready: false,
    description: "",
    repeat: null,
    post_channel_id: postChannelId,
    mention: true,
  };
}

export function draftFromEvent(event: Event): EventDraft {
  return {
    kind: event.kind,
    name: event.name,
    starts_at: event.starts_at,
    duration_min: event.duration_min,
    channel_id: event.channel_id,
    party: event.party,
    invite: {
      all: event.invite.all,
      roles: [...event.invite.roles],
      users: [...event.invite.users],
    },
    cap: event.cap,
    gather_min: event.gather_min,
    ready: event.ready,
    description: event.description,
    repeat: event.repeat
      ? { ...event.repeat, weekdays: [...event.repeat.weekdays] }
      : null,
    post_channel_id: event.post_channel_id,
    mention: false,
  };
}

/** The seats field keeps 1..500; what is not a number gives 1. */
export function capFromText(text: string, previous = DEFAULT_CAP): number {
  if (text.trim() === "") return previous;
  const n = Math.trunc(Number(text));
  if (!Number.isFinite(n) || n < 1) return 1;
  return Math.min(MAX_CAP, n);
}

/** "20:00", "9.30", "9 30", "930" → minutes of the day; null for what is not a time. */
export function parseTimeText(text: string): number | null {
  const match = /^(\d{1,2})[:. ]?(\d{2})$/.exec(text.trim());
  if (!match) return null;
  const hour = Number(match[1]);
  const minute = Number(match[2]);
  return hour < 24 && minute < 60 ? hour * 60 + minute : null;
}

/** The date with its local time of day set to the given minutes. */
export function atMinutes(date: Date, minutes: number): Date {
  const next = new Date(date);
  next.setHours(Math.floor(minutes / 60), minutes % 60, 0, 0);
  return next;
}
