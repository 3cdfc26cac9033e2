import type { ReadyCheck, ReadyParticipant } from "./readyCheckRecord";
import { ReadyCheckTracker, type ReadyCheckView } from "./readyCheckTracker";

// For tests: a 30-second check started by "boss" in channel "voice-1", asking "me" and "vera".

export const SERVICE_START = Date.parse("2026-03-01T12:00:00.000Z");

export function readyCheckOf(
  overrides: Partial<ReadyCheck> & {
    states?: Record<string, string | null>;
  } = {},
): ReadyCheck {
  const { states = {}, ...fields } = overrides;
  const base = { boss: "ready", me: "pending", vera: "pending", ...states };
  const names: Record<string, string> = {
    boss: "Борис",
    me: "Алиса",
    vera: "Вера",
  };
  return {
    id: "check-1",
    channel_id: "voice-1",
    by: "Борис",
    by_id: "boss",
    seconds: 30,
    started_at: new Date(SERVICE_START).toISOString(),
    deadline: new Date(SERVICE_START + 30_000).toISOString(),
    now: new Date(SERVICE_START).toISOString(),
    done: false,
    cancelled: false,
    cancelled_by: null,
    cancelled_by_id: null,
    // A state of null leaves that person out of the check.
    participants: Object.entries(base)
      .filter(([, state]) => state !== null)
      .map(
        ([user_id, state]) =>
          ({
            user_id,
            name: names[user_id] ?? user_id,
            state,
          }) as ReadyParticipant,
      ),
    ...fields,
  };
}

/** The view "me" would see `atMs` after receiving the copies in turn (one millisecond apart). */
export function readyViewOf(
  copies: ReadyCheck[],
  atMs = 0,
  me = "me",
): ReadyCheckView {
  const tracker = new ReadyCheckTracker(me);
  copies.forEach((check, i) => tracker.receive(check, SERVICE_START + i));
  const view = tracker.view(copies[0].channel_id, SERVICE_START + atMs);
  if (!view) throw new Error("nothing to show");
  return view;
}

/** Everyone ready: the service ended the check early. */
export const allReadyCheck = () =>
  readyCheckOf({ done: true, states: { me: "ready", vera: "ready" } });

/** Cancelled by its starter. */
export const cancelledCheck = () =>
  readyCheckOf({
    done: true,
    cancelled: true,
    cancelled_by: "Борис",
    cancelled_by_id: "boss",
  });
