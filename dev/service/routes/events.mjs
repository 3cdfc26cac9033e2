import { fail } from "../http.mjs";
import { bool, oneOf } from "../rules.mjs";
import { integer, text } from "../validate.mjs";
import { memberCommunity } from "./communities.mjs";
import {
  announceEvent,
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
import {
  applyChanges,
  cancelMeeting,
  relaySeries,
  repeatChanged,
} from "../eventSeries.mjs";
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
      const relay =
        (scope === "following" && event.series_id !== null) ||
        repeatChanged(event, changes);
      if (relay && scope !== "following" && event.series_id !== null)
        throw fail(422, "Повтор: меняется только для этой и следующих встреч");
      if (relay && event.state !== "planned")
        throw fail(409, "Мероприятие уже идёт");
      if (relay) relaySeries(ctx, community, event, changes);
      else
        applyChanges(
          ctx,
          event,
          changes,
          Date.parse(changes.starts_at ?? event.starts_at),
        );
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
      for (const one of scopeOf(state, event, body.scope))
        if (one.state === "planned" || one === event)
          cancelMeeting(ctx, one, body.reason.trim(), user.id);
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
