import {
  announceEvent,
  answeredIds,
  eventRecord,
  noticeTo,
  seriesHorizon,
  seriesStarts,
  SERIES_DAYS,
} from "./eventRecords.mjs";
import { seatedIds, settleSeats } from "./eventSeats.mjs";
import { timeId } from "./ids.mjs";

// Changes to events and series: one meeting's fields and time, a series re-laid from an
// edited meeting on (new weekdays, interval, end, time or the repeat switched on or off), and
// series without an end laid out further as time passes.

const DAY_MS = 86_400_000;
const byStart = (a, b) => Date.parse(a.starts_at) - Date.parse(b.starts_at);

/**
 * Applies an edit to one meeting and places it at `startMs`; a new time resets "maybe" and
 * tells those going. `series` gives the meeting its repeat and series when those change.
 */
export function applyChanges(ctx, event, changes, startMs, series) {
  const before = seatedIds(event);
  for (const [key, value] of Object.entries(changes)) {
    if (key === "starts_at" || key === "repeat") continue;
    event[key] = typeof value === "string" ? value.trim() : value;
  }
  if (series) {
    event.repeat = series.repeat ? { ...series.repeat } : null;
    event.series_id = series.id;
  }
  if (startMs !== Date.parse(event.starts_at)) {
    event.starts_at = new Date(startMs).toISOString();
    event.answers = event.answers.filter((a) => a.answer !== "maybe");
    event.sent.clear();
    noticeTo(ctx, answeredIds(event, "yes"), "event.moved", event);
  }
  // A bigger cap seats those waiting at once; nobody is made to wait by a smaller one's hold.
  settleSeats(ctx, event, before, { hold: false });
  announceEvent(ctx, event);
}

/** Cancels one meeting and tells those who answered, but the one who cancelled. */
export function cancelMeeting(ctx, event, reason, byId) {
  event.state = "off";
  event.cancel_reason = reason || null;
  event.held_for = null;
  event.held_until = null;
  const told = answeredIds(event, "yes", "maybe").filter((id) => id !== byId);
  noticeTo(ctx, told, "event.cancelled", event);
  announceEvent(ctx, event);
}

const sameRepeat = (a, b) =>
  JSON.stringify(a && [a.weekdays, a.every_weeks, a.until]) ===
  JSON.stringify(b && [b.weekdays, b.every_weeks, b.until]);

/** Whether an edit changes the repeat: weekdays, interval, end, or on and off. */
export const repeatChanged = (event, changes) =>
  changes.repeat !== undefined && !sameRepeat(event.repeat, changes.repeat);

/**
 * Re-lays a series from the edited meeting on (or turns a single event into a series, or a
 * series' tail into a single event): the meeting takes the new start, the following starts
 * come from the new repeat by local date and time in the service's zone, the following
 * meetings are moved onto them in order, the ones left over are cancelled and missing ones
 * are added. When earlier meetings stay behind, the re-laid part becomes a series of its own.
 */
export function relaySeries(ctx, community, event, changes) {
  const { state } = ctx;
  const repeat = changes.repeat !== undefined ? changes.repeat : event.repeat;
  const startMs = Date.parse(changes.starts_at ?? event.starts_at);
  const following = event.series_id
    ? [...state.events.values()]
        .filter(
          (e) =>
            e !== event &&
            e.series_id === event.series_id &&
            e.state === "planned" &&
            e.starts_at >= event.starts_at,
        )
        .sort(byStart)
    : [];
  const earlier =
    event.series_id !== null &&
    [...state.events.values()].some(
      (e) => e.series_id === event.series_id && e.starts_at < event.starts_at,
    );
  const series = {
    repeat,
    id: repeat
      ? event.series_id && !earlier
        ? event.series_id
        : timeId()
      : null,
  };
  const later = repeat
    ? seriesStarts(
        startMs,
        repeat,
        state.timeZone,
        seriesHorizon(state, startMs, repeat),
      ).filter((at) => at > startMs)
    : [];
  applyChanges(ctx, event, changes, startMs, series);
  later.forEach((at, i) => {
    const meeting = following[i];
    if (meeting) return applyChanges(ctx, meeting, changes, at, series);
    const added = eventRecord(
      state,
      community,
      { id: event.created_by },
      { ...event, ...changes, repeat },
      at,
      series.id,
    );
    state.events.set(added.id, added);
    announceEvent(ctx, added);
  });
  for (const left of following.slice(later.length))
    cancelMeeting(ctx, left, null, ctx.user.id);
}

/**
 * Lays out more meetings of every series without an end whose last meeting is less than
 * 12 weeks ahead, copying that meeting's fields (without anyone's answers).
 */
export function extendOpenSeries(ctx, now) {
  const { state } = ctx;
  const last = new Map();
  for (const e of state.events.values())
    if (
      e.series_id &&
      (!last.has(e.series_id) || byStart(last.get(e.series_id), e) < 0)
    )
      last.set(e.series_id, e);
  for (const tail of last.values()) {
    const tailMs = Date.parse(tail.starts_at);
    if (
      tail.state !== "planned" ||
      !tail.repeat ||
      tail.repeat.until ||
      tailMs >= now + SERIES_DAYS * DAY_MS - DAY_MS
    )
      continue;
    const community = state.communities.get(tail.community_id);
    if (!community) continue;
    const starts = seriesStarts(
      tailMs,
      tail.repeat,
      state.timeZone,
      now + SERIES_DAYS * DAY_MS,
    ).filter((at) => at > tailMs);
    for (const at of starts) {
      const added = eventRecord(
        state,
        community,
        { id: tail.created_by },
        tail,
        at,
        tail.series_id,
      );
      state.events.set(added.id, added);
      announceEvent(ctx, added);
    }
  }
}
