import { channelFor } from "../channelAccess.mjs";
import { fail } from "../http.mjs";
import { holds } from "../permissions.mjs";
import { integer, text, uuid } from "../validate.mjs";
import { bool } from "../rules.mjs";
import { callView, endCall, joinCall, openCall } from "../gatherCalls.mjs";
import { eventFor, mayManageEvent } from "../eventRecords.mjs";
import { seesChannel } from "../views.mjs";
import { memberCommunity } from "./communities.mjs";

// Gathering calls of a community's voice channels.

/** A call of a channel the user sees. */
function callFor({ state, user, params }) {
  const call = state.calls.get(params.callId);
  const channel = call && state.channels.get(call.channel_id);
  if (!call || !channel) throw fail(404, "Сбор не найден");
  channelFor(state, user, channel.id);
  return call;
}

/** @type {import("../router.mjs").Route[]} */
export const callRoutes = [
  {
    method: "GET",
    path: "/api/communities/:communityId/calls",
    handle({ state, user, params }) {
      const community = memberCommunity(state, user, params.communityId);
      return [...state.calls.values()]
        .filter(
          (call) =>
            call.community_id === community.id &&
            call.state === "open" &&
            seesChannel(state, state.channels.get(call.channel_id), user.id),
        )
        .map((call) => callView(state, call));
    },
  },
  {
    method: "POST",
    path: "/api/channels/:channelId/call",
    body: {
      total: integer({
        min: 2,
        max: 500,
        label: "Сколько всего нужно в канале",
      }),
      title: text({ min: 0, max: 60, label: "Что собираем" }),
      event_id: uuid({ nullable: true, label: "Мероприятие" }),
    },
    handle(ctx) {
      const { state, user, body, params } = ctx;
      const { channel, community, rights } = channelFor(
        state,
        user,
        params.channelId,
      );
      if (channel.kind !== "voice") throw fail(409, "Это текстовый канал");
      const event = body.event_id
        ? eventFor(state, user, body.event_id).event
        : null;
      if (event && event.community_id !== community.id)
        throw fail(422, "Мероприятие: из другого сообщества");
      const allowed = event
        ? mayManageEvent(community, event, user.id)
        : holds(rights, "create_party");
      if (!allowed) throw fail(403, "Недостаточно прав");
      const limit = channel.user_limit || 0;
      if (limit > 0 && body.total > limit)
        throw fail(422, `Сколько всего нужно в канале: не больше ${limit}`);
      const call = openCall(ctx, channel, {
        total: body.total,
        title: body.title,
        eventId: event?.id ?? null,
      });
      return callView(state, call);
    },
  },
  {
    method: "POST",
    path: "/api/calls/:callId/join",
    body: { inside: { ...bool(), label: "В деле" } },
    handle(ctx) {
      const call = callFor(ctx);
      joinCall(ctx, call, ctx.body.inside);
      return callView(ctx.state, call);
    },
  },
  // The organiser starts at once or calls it off.
  ...["start", "cancel"].map((how) => ({
    method: "POST",
    path: `/api/calls/:callId/${how}`,
    handle(ctx) {
      const call = callFor(ctx);
      endCall(ctx, call, how);
      return callView(ctx.state, call);
    },
  })),
];
