import { fail } from "../http.mjs";
import { bool, oneOf } from "../rules.mjs";
import { integer, text } from "../validate.mjs";
import { memberCommunity } from "./communities.mjs";
import {
  announceEvent,
  answeredIds,
  checkChannels,
  checkStart,
  createEvents,
  eventFor,
  eventView,
  isInvited,
  mayCreateEvents,
  noticeTo,
  requireManager,
  scopeOf,
} from "../eventRecords.mjs";
import { eventFieldRules, SCOPES } from "../eventRules.mjs";
import { postEventCard } from "../eventCards.mjs";
import { enrolFromPoll, fromPollRules, pollLink } from "../pollEvents.mjs";
import {
  answerHold,
  seatedIds,
  setAnswer,
  settleSeats,
} from "../eventSeats.mjs";

// The schedule of a community and the user's own events, their answers, seats and changes.

const byStart = (a, b) =>
  a.starts_at < b.starts_at ? -1 : a.starts_at > b.starts_at ? 1 : 0;
const views = (events) => [...events].sort(byStart).map(eventView);

function requireOpen(event) {
  if (event.state === "off") throw fail(409, "Мероприятие отменили");
  if (event.state === "past") throw fail(409, "Мероприятие уже прошло");
}

const scopeRule = { ...oneOf(SCOPES), label: "Что меняем" };

/** Applies an edit to one event; a new time resets "maybe" and tells those who answered. */
function applyChanges(ctx, event, changes, shiftMs) {
  const before = seatedIds(event);
  for (const [key, value] of Object.entries(changes)) {
    if (key === "starts_at" || key === "repeat") continue;
    event[key] = typeof value === "string" ? value.trim() : value;
  }
  if (shiftMs !== 0) {
    event.starts_at = new Date(
      Date.parse(event.starts_at) + shiftMs,
    ).toISOString();
    event.answers = event.answers.filter((a) => a.answer !== "maybe");
    event.sent.clear();
    noticeTo(ctx, answeredIds(event, "yes"), "event.moved", event);
  }
  // A bigger cap seats those waiting at once; nobody is made to wait by a smaller one's hold.
  settleSeats(ctx, event, before, { hold: false });
  announceEvent(ctx, event);
}

/** @type {import("../router.mjs").Route[]} */
export const eventRoutes = [
  {
    method: "GET",
    path: "/api/communities/:communityId/events",
    handle({ state, user, params }) {
      const community = memberCommunity(state, user, params.communityId);
      return views(
        [...state.events.values()].filter(
          (e) => e.community_id === community.id,
        ),
      );
    },
  },
  {
    method: "GET",
    path: "/api/me/events",
    handle({ state, user }) {
      const mine = [...state.events.values()].filter(
        (e) =>
          state.communities.get(e.community_id)?.members.has(user.id) &&
          (e.state === "planned" || e.state === "live") &&
          e.answers.some(
            (a) =>
              a.user_id === user.id &&
              (a.answer === "yes" || a.answer === "maybe"),
          ),
      );
      return views(mine);
    },
  },
  {
    method: "GET",
    path: "/api/events/:eventId",
    handle({ state, user, params }) {
      return eventView(eventFor(state, user, params.eventId).event);
    },
  },
  {
    method: "POST",
    path: "/api/communities/:communityId/events",
    body: { ...eventFieldRules(), ...fromPollRules },
    handle(ctx) {
      const { state, user, body, params } = ctx;
      const community = memberCommunity(state, user, params.communityId);
      if (!mayCreateEvents(community, user.id))
        throw fail(403, "Недостаточно прав");
      checkStart(state, body.starts_at);
      checkChannels(state, community, user.id, body);
      const link = pollLink(state, community, user, body);
      const [first, ...rest] = createEvents(ctx, community, body);
      for (const event of [first, ...rest]) announceEvent(ctx, event);
      postEventCard(ctx, first);
      if (link) enrolFromPoll(ctx, first, link);
      return eventView(first);
    },
  },
  {
    method: "PATCH",
    path: "/api/events/:eventId",
    body: { ...eventFieldRules({ optional: true }), scope: scopeRule },
    handle(ctx) {
      const { state, user, body, params } = ctx;
      const { event, community } = eventFor(state, user, params.eventId);
      requireManager(community, event, user.id);
      requireOpen(event);
      const { scope, ...changes } = body;
      if (changes.starts_at !== undefined) checkStart(state, changes.starts_at);
      checkChannels(state, community, user.id, { ...event, ...changes });
      const shiftMs =
        changes.starts_at === undefined
          ? 0
          : Date.parse(changes.starts_at) - Date.parse(event.starts_at);
      for (const one of scopeOf(state, event, scope))
        if (one.state === "planned" || one === event)
          applyChanges(ctx, one, changes, shiftMs);
      return eventView(event);
    },
  },
  {
    method: "POST",
    path: "/api/events/:eventId/cancel",
    body: {
      reason: text({ min: 0, max: 500, label: "Причина" }),
      scope: scopeRule,
    },
    handle(ctx) {
      const { state, user, body, params } = ctx;
      const { event, community } = eventFor(state, user, params.eventId);
      requireManager(community, event, user.id);
      requireOpen(event);
      for (const one of scopeOf(state, event, body.scope)) {
        if (one.state !== "planned" && one !== event) continue;
        one.state = "off";
        one.cancel_reason = body.reason.trim() || null;
        one.held_for = null;
        one.held_until = null;
        const told = answeredIds(one, "yes", "maybe").filter(
          (id) => id !== user.id,
        );
        noticeTo(ctx, told, "event.cancelled", one);
        announceEvent(ctx, one);
      }
      return eventView(event);
    },
  },
  {
    method: "POST",
    path: "/api/events/:eventId/answer",
    body: { answer: { ...oneOf(["yes", "maybe", "no"]), label: "Ответ" } },
    handle(ctx) {
      const { state, user, body, params } = ctx;
      const { event, community } = eventFor(state, user, params.eventId);
      const answered = event.answers.some((a) => a.user_id === user.id);
      if (!answered && !isInvited(community, event, user.id))
        throw fail(403, "Вас не звали на это мероприятие");
      requireOpen(event);
      const before = seatedIds(event);
      setAnswer(state, event, user.id, body.answer);
      // A holder who answers anything but "yes" gives the held seat up.
      if (event.held_for === user.id && body.answer !== "yes") {
        event.held_for = null;
        event.held_until = null;
      }
      settleSeats(ctx, event, before, { taker: user.id });
      return eventView(event);
    },
  },
  {
    method: "POST",
    path: "/api/events/:eventId/seat",
    body: { accept: { ...bool(), label: "Ответ" } },
    handle(ctx) {
      const { state, user, body, params } = ctx;
      const { event } = eventFor(state, user, params.eventId);
      requireOpen(event);
      answerHold(ctx, event, user.id, body.accept);
      return eventView(event);
    },
  },
  {
    method: "POST",
    path: "/api/events/:eventId/late",
    body: { minutes: integer({ min: 0, max: 240, label: "Опоздание" }) },
    handle(ctx) {
      const { state, user, body, params } = ctx;
      const { event } = eventFor(state, user, params.eventId);
      requireOpen(event);
      const mine = event.answers.find((a) => a.user_id === user.id);
      if (mine?.answer !== "yes") throw fail(409, "Сначала ответьте «Иду»");
      mine.late_min = body.minutes || null;
      settleSeats(ctx, event, seatedIds(event), { hold: false });
      return eventView(event);
    },
  },
  {
    method: "POST",
    path: "/api/events/:eventId/nudge",
    handle(ctx) {
      const { state, user, params } = ctx;
      const { event, community } = eventFor(state, user, params.eventId);
      requireManager(community, event, user.id);
      requireOpen(event);
      const answered = new Set(event.answers.map((a) => a.user_id));
      const silent = [...community.members.keys()].filter(
        (id) =>
          !answered.has(id) &&
          id !== user.id &&
          isInvited(community, event, id),
      );
      if (silent.length === 0) throw fail(409, "Все позванные уже ответили");
      noticeTo(ctx, silent, "event.remind", event, {
        kind: "nudge",
        channel_id: event.channel_id,
      });
    },
  },
  {
    method: "POST",
    path: "/api/events/:eventId/start",
    handle(ctx) {
      const { state, user, params } = ctx;
      const { event, community } = eventFor(state, user, params.eventId);
      requireManager(community, event, user.id);
      requireOpen(event);
      if (event.state === "live") throw fail(409, "Мероприятие уже идёт");
      event.state = "live";
      announceEvent(ctx, event);
      return eventView(event);
    },
  },
];
