import { announceMessage } from "../events.mjs";
import { fail } from "../http.mjs";
import { channelFor } from "../channelAccess.mjs";
import { timeId } from "../ids.mjs";
import { channelMentions } from "../mentions.mjs";
import { messageBody } from "../rules.mjs";
import { text, uuid } from "../validate.mjs";
import { channelView, messageView } from "../views.mjs";
import { markRead } from "../unread.mjs";
import { withPoll } from "../pollRecords.mjs";
import { withEvent } from "../eventCards.mjs";
import { grantFor, serverFor } from "../mediaServers.mjs";
import { roomIsFull } from "../voiceRooms.mjs";

const PAGE = 50;

/** The channel, for a member who sees it and holds the named rights inside it. */
function memberChannel(state, user, channelId, ...needed) {
  return channelFor(state, user, channelId, ...needed).channel;
}

function textChannel(state, user, channelId, ...needed) {
  const channel = memberChannel(state, user, channelId, ...needed);
  if (channel.kind !== "text") throw fail(409, "Это голосовой канал");
  return channel;
}

/** @type {import("../router.mjs").Route[]} */
export const channelRoutes = [
  {
    method: "GET",
    path: "/api/channels/:channelId",
    handle: ({ state, user, params }) =>
      channelView(state, memberChannel(state, user, params.channelId), user.id),
  },
  {
    method: "GET",
    path: "/api/channels/:channelId/messages",
    query: { before: uuid({ optional: true }) },
    handle({ state, user, params, query }) {
      const channel = textChannel(
        state,
        user,
        params.channelId,
        "read_messages",
      );
      const all = state.messages.get(channel.id) ?? [];
      // Ids sort by time, so "before" is a plain comparison of texts.
      const older =
        query.before === undefined
          ? all
          : all.filter((m) => m.id < query.before);
      return older
        .slice(-PAGE)
        .map((m) =>
          withEvent(state, withPoll(state, messageView(state, m), user.id)),
        );
    },
  },
  {
    method: "POST",
    path: "/api/channels/:channelId/messages",
    body: { body: messageBody() },
    handle(ctx) {
      const { state, user, params, body } = ctx;
      const channel = textChannel(
        state,
        user,
        params.channelId,
        "read_messages",
        "send_messages",
      );
      const message = {
        id: timeId(),
        channel_id: channel.id,
        community_id: channel.community_id,
        author_id: user.id,
        body: body.body,
        created_at: new Date().toISOString(),
      };
      Object.assign(message, channelMentions(state, message));
      if (!state.messages.has(channel.id)) state.messages.set(channel.id, []);
      state.messages.get(channel.id).push(message);
      // Writing in a channel means having read it up to here.
      markRead(state, user.id, channel.id, message.id);
      const view = messageView(state, message);
      announceMessage(ctx, channel, view);
      return view;
    },
  },
  {
    method: "POST",
    path: "/api/channels/:channelId/voice",
    body: { unreachable: text({ max: 500, optional: true }) },
    optionalBody: true,
    async handle(ctx) {
      const { state, user, params, modes, media, body } = ctx;
      const channel = memberChannel(state, user, params.channelId, "connect");
      if (channel.kind !== "voice") throw fail(409, "Это текстовый канал");
      if (modes.voiceFull || roomIsFull(state, channel, user.id))
        throw fail(423, "Канал заполнен");
      // Entering happens on the media server: the room reports who joined and left.
      const url = await serverFor(state, media, channel.id, body?.unreachable);
      return {
        url,
        token: await grantFor(state, media, channel, user),
        urls: media.urls,
      };
    },
  },
];
