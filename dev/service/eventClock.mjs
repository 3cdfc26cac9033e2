import { expireCalls } from "./gatherCalls.mjs";
import { closeDuePolls } from "./pollRecords.mjs";
import { extendOpenSeries } from "./eventSeries.mjs";
import { addTemporaryChannel } from "./voiceMoves.mjs";
import { serviceNow } from "./readyChecks.mjs";
import { announceEvent, answeredIds, noticeTo } from "./eventRecords.mjs";
import { expireHold, seatedIds } from "./eventSeats.mjs";

// The service's clock drives events: reminders a day and half an hour ahead, the call into
// voice before the start (a party event's channel is made then), the move to live and past, held seats, gathering calls and poll
// deadlines running out. It ticks on its own every few seconds; tests tick it at once (POST /__control/events-tick)
// after setting the service's clock.

const TICK_MS = 5_000;
const DAY_MS = 86_400_000;
const HALF_HOUR_MS = 30 * 60_000;
const DEFAULT_DURATION_MIN = 120;

const endOf = (event) =>
  Date.parse(event.starts_at) +
  (event.duration_min || DEFAULT_DURATION_MIN) * 60_000;

/** Sends a timed notice once per event. */
function once(event, key, send) {
  if (event.sent.has(key)) return;
  event.sent.add(key);
  send();
}

function remind(ctx, event, kind, userIds) {
  noticeTo(ctx, userIds, "event.remind", event, {
    kind,
    channel_id: event.channel_id,
  });
}

/**
 * A party event gets its channel when the gathering starts: a temporary voice channel of
 * the organiser's, named after the event, told to everyone with the event that now has it.
 */
function openPartyChannel(ctx, event) {
  const community = ctx.state.communities.get(event.community_id);
  const organiser = ctx.state.users.get(event.created_by);
  if (!community || !organiser) return;
  const channel = addTemporaryChannel(
    { ...ctx, user: organiser },
    community,
    event.name,
    null,
  );
  event.party_channel_id = channel.id;
  announceEvent(ctx, event);
}

function tickEvent(ctx, event, now) {
  if (event.held_for && Date.parse(event.held_until ?? "") <= now)
    expireHold(ctx, event);
  const start = Date.parse(event.starts_at);
  const left = start - now;
  if (now >= endOf(event)) {
    event.state = "past";
    return announceEvent(ctx, event);
  }
  // A day's notice only for what was planned more than a day ahead.
  if (
    left <= DAY_MS &&
    left > HALF_HOUR_MS &&
    start - event.created_ms > DAY_MS
  )
    // "Может быть" hears only the half-hour reminder.
    once(event, "day", () =>
      remind(ctx, event, "day", answeredIds(event, "yes")),
    );
  if (left <= HALF_HOUR_MS && left > 0)
    once(event, "30", () =>
      remind(ctx, event, "30", answeredIds(event, "yes", "maybe")),
    );
  if (left <= event.gather_min * 60_000)
    once(event, "gather", () => {
      if (event.party && !event.party_channel_id) openPartyChannel(ctx, event);
      const called = new Set([...seatedIds(event), event.created_by]);
      noticeTo(ctx, [...called], "event.gather", event, {
        channel_id: event.party ? event.party_channel_id : event.channel_id,
      });
    });
  if (left <= 0 && event.state === "planned") {
    event.state = "live";
    announceEvent(ctx, event);
  }
}

/** One pass of the clock over every event and call. */
export function tickEvents(ctx) {
  const now = serviceNow(ctx.state);
  for (const event of ctx.state.events.values())
    if (event.state === "planned" || event.state === "live")
      tickEvent(ctx, event, now);
  expireCalls(ctx, now);
  closeDuePolls(ctx);
  extendOpenSeries(ctx, now);
}

/** Starts the clock of a service instance; it stops with the process. */
export function startEventClock(service) {
  const timer = setInterval(
    () => tickEvents({ state: service.state, realtime: service.realtime }),
    TICK_MS,
  );
  timer.unref();
  return timer;
}
