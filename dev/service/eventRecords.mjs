import { toMembers, toUsers } from "./events.mjs";
import { fail } from "./http.mjs";
import { timeId } from "./ids.mjs";
import { BITS, channelRights, holds, permissionsOf } from "./permissions.mjs";
import { serviceNow } from "./readyChecks.mjs";
import { memberCommunity } from "./routes/communities.mjs";
import { wallClock, zonedMs } from "./zonedTime.mjs";

// Scheduled events: the records, who sees and manages them, and who hears their changes.
// Every member of a community sees its schedule; answering takes an invitation.

/**
 * How far ahead a series without an end is laid out; the events clock lays out more as
 * time passes (eventSeries.mjs), so such a series never runs dry.
 */
export const SERIES_DAYS = 12 * 7;
/** A start may lie a little in the past: the editor's clock and ours differ by seconds. */
const START_GRACE_MS = 60_000;
export const MAX_AHEAD_MS = 366 * 86_400_000;

/** The event as clients read it: the service's own bookkeeping stays here. */
export function eventView(event) {
  const { sent: _sent, created_ms: _created, ...record } = event;
  return {
    ...record,
    invite: { ...record.invite },
    answers: record.answers.map((a) => ({ ...a })),
  };
}

/** The event of a request's path, for a member of its community. */
export function eventFor(state, user, eventId) {
  const event = state.events.get(eventId);
  if (!event) throw fail(404, "Мероприятие не найдено");
  const community = memberCommunity(state, user, event.community_id);
  return { event, community };
}

export const mayCreateEvents = (community, userId) =>
  (permissionsOf(community, userId) & BITS.create_events) !== 0;

export const mayManageEvent = (community, event, userId) =>
  event.created_by === userId ||
  (permissionsOf(community, userId) & BITS.manage_events) !== 0;

export function requireManager(community, event, userId) {
  if (!mayManageEvent(community, event, userId))
    throw fail(403, "Менять мероприятие может организатор");
}

/** Whether the member was invited: the whole community, by name or by one of their roles. */
export function isInvited(community, event, userId) {
  const { invite } = event;
  if (invite.all || invite.users.includes(userId)) return true;
  const roles = community.members.get(userId)?.roles ?? [];
  return roles.some((r) => invite.roles.includes(r));
}

export function announceEvent(ctx, event, type = "event.updated") {
  const community = ctx.state.communities.get(event.community_id);
  if (community) toMembers(ctx, community, type, { event: eventView(event) });
}

/** A notice about one event to some of its people. */
export function noticeTo(ctx, userIds, type, event, extra = {}) {
  toUsers(ctx, userIds, type, { event: eventView(event), ...extra });
}

export const answeredIds = (event, ...kinds) =>
  event.answers.filter((a) => kinds.includes(a.answer)).map((a) => a.user_id);

/** Refuses a time that has passed or lies more than a year ahead. */
export function checkStart(state, startsAt) {
  const start = Date.parse(startsAt);
  const now = serviceNow(state);
  if (start < now - START_GRACE_MS) throw fail(422, "Начало: время уже прошло");
  if (start > now + MAX_AHEAD_MS)
    throw fail(422, "Начало: не дальше чем через год");
}

/** The event's voice channel and post channel must be the community's, as the member sees them. */
export function checkChannels(state, community, userId, fields) {
  const voice = fields.channel_id ?? null;
  if (voice === null && !fields.party)
    throw fail(422, "Голосовой канал: обязательное поле");
  if (voice !== null) channelOf(state, community, userId, voice, "voice");
  if (fields.post_channel_id)
    channelOf(state, community, userId, fields.post_channel_id, "text");
}

function channelOf(state, community, userId, channelId, kind) {
  const channel = state.channels.get(channelId);
  const label = kind === "voice" ? "Голосовой канал" : "Карточка в канале";
  if (
    !channel ||
    channel.community_id !== community.id ||
    channel.kind !== kind ||
    !holds(channelRights(state, channel, userId), "view_channel")
  )
    throw fail(422, `${label}: нет такого канала в сообществе`);
  return channel;
}

/** A new record from the editor's fields. */
export function eventRecord(
  state,
  community,
  user,
  fields,
  startsAt,
  seriesId,
) {
  return {
    id: timeId(),
    community_id: community.id,
    kind: fields.kind,
    name: fields.name.trim(),
    starts_at: new Date(startsAt).toISOString(),
    duration_min: fields.duration_min,
    channel_id: fields.channel_id ?? null,
    party: fields.party,
    party_channel_id: null,
    invite: {
      all: fields.invite.all,
      roles: [...fields.invite.roles],
      users: [...fields.invite.users],
    },
    cap: fields.cap,
    gather_min: fields.gather_min,
    ready: fields.ready,
    description: fields.description.trim(),
    repeat: fields.repeat ? { ...fields.repeat } : null,
    post_channel_id: fields.post_channel_id ?? null,
    mention: fields.mention,
    series_id: seriesId,
    state: "planned",
    answers: [],
    held_for: null,
    held_until: null,
    created_by: user.id,
    cancel_reason: null,
    // Which of the timed notices went out already (eventClock.mjs).
    sent: new Set(),
    created_ms: serviceNow(state),
  };
}

/**
 * The starts of a weekly series from `firstMs` (itself included when its day is one of the
 * weekdays) up to the repeat's end and before `endMs`, each at the first start's local time in the
 * zone: weekdays are Monday-first, weeks are counted in calendar days from the Monday of the
 * first start's week, so a move across a clock change keeps the local time.
 */
export function seriesStarts(firstMs, repeat, timeZone, endMs) {
  const first = wallClock(firstMs, timeZone);
  const firstDay = Date.UTC(first.year, first.month, first.day) / 86_400_000;
  const mondayFirst = (new Date(firstDay * 86_400_000).getUTCDay() + 6) % 7;
  const weekZero = firstDay - mondayFirst;
  const until = repeat.until ? Date.parse(repeat.until) : Infinity;
  const starts = [];
  for (let day = firstDay; day * 86_400_000 <= endMs + 86_400_000; day++) {
    const date = new Date(day * 86_400_000);
    const weekday = (date.getUTCDay() + 6) % 7;
    const week = Math.floor((day - weekZero) / 7);
    if (!repeat.weekdays.includes(weekday) || week % repeat.every_weeks !== 0)
      continue;
    const at = zonedMs(
      {
        year: date.getUTCFullYear(),
        month: date.getUTCMonth(),
        day: date.getUTCDate(),
        hour: first.hour,
        minute: first.minute,
      },
      timeZone,
    );
    if (at < firstMs) continue;
    if (at > until || at >= endMs) break;
    starts.push(at);
  }
  return starts;
}

/** How far a series starting at `firstMs` is laid out now: to its end, or 12 weeks. */
export const seriesHorizon = (state, firstMs, repeat) =>
  repeat.until
    ? serviceNow(state) + MAX_AHEAD_MS
    : Math.max(firstMs, serviceNow(state)) + SERIES_DAYS * 86_400_000;

/**
 * The event, or its whole series laid out at the same local time, stored. Every meeting
 * keeps the author's offset, for the note of the organiser's own time.
 */
export function createEvents(ctx, community, fields) {
  const { state, user } = ctx;
  const firstMs = Date.parse(fields.starts_at);
  if (!fields.repeat) {
    const event = eventRecord(state, community, user, fields, firstMs, null);
    state.events.set(event.id, event);
    return [event];
  }
  const seriesId = timeId();
  const starts = seriesStarts(
    firstMs,
    fields.repeat,
    state.timeZone,
    seriesHorizon(state, firstMs, fields.repeat),
  );
  if (starts.length === 0)
    throw fail(422, "Повтор: ни одной встречи до конца повтора");
  return starts.map((at) => {
    const event = eventRecord(state, community, user, fields, at, seriesId);
    state.events.set(event.id, event);
    return event;
  });
}

/** The event, and with "following" the later meetings of its series too. */
export function scopeOf(state, event, scope) {
  if (scope !== "following" || !event.series_id) return [event];
  return [...state.events.values()].filter(
    (e) => e.series_id === event.series_id && e.starts_at >= event.starts_at,
  );
}
