import { channelFor } from "../channelAccess.mjs";
import { fail } from "../http.mjs";
import { roomIsFull } from "../voiceRooms.mjs";
import {
  joinLine,
  leaveLine,
  queuedChannelOf,
  statusOf,
} from "../voiceQueues.mjs";

// A user waits for a place in one full voice channel at a time. Standing in line needs the
// right to enter the channel and to queue; a channel with room answers "free" so the client
// simply goes in.

/** @type {import("../router.mjs").Route[]} */
export const voiceQueueRoutes = [
  {
    method: "POST",
    path: "/api/channels/:channelId/queue",
    handle(ctx) {
      const { state, user, params } = ctx;
      const { channel } = channelFor(
        state,
        user,
        params.channelId,
        "connect",
        "join_queue",
      );
      if (channel.kind !== "voice" || channel.command)
        throw fail(409, "В этот канал очереди нет");
      if (state.voice.get(channel.id)?.has(user.id))
        throw fail(409, "Вы уже в этом канале");
      const queued = queuedChannelOf(state, user.id) === channel.id;
      if (!queued && !roomIsFull(state, channel, user.id))
        return { channel_id: channel.id, status: "free", ahead: 0, seconds: 0 };
      return joinLine(ctx, channel, user.id);
    },
  },
  {
    method: "DELETE",
    path: "/api/channels/queue/me",
    handle(ctx) {
      const channelId = queuedChannelOf(ctx.state, ctx.user.id);
      if (channelId !== null) leaveLine(ctx, channelId, ctx.user.id);
    },
  },
  {
    method: "GET",
    path: "/api/channels/queue/me",
    handle({ state, user }) {
      const channelId = queuedChannelOf(state, user.id);
      return channelId === null ? null : statusOf(state, channelId, user.id);
    },
  },
];
