import { channelFor } from "../channelAccess.mjs";
import { fail } from "../http.mjs";
import { currentServerOf, whisperGrantFor } from "../mediaServers.mjs";
import { requireRight } from "../permissions.mjs";
import { uuid } from "../validate.mjs";
import { occupantsOf } from "../roomOccupants.mjs";
import { memberCommunity } from "./communities.mjs";

// Whispering: a priority speaker talks to one voice channel, or to everyone holding a role
// wherever they sit, without leaving their own channel. The grant lists the rooms to join;
// for a role, each room names its listeners, so only they may hear the whisper there.

function channelRooms(ctx, community, channelId) {
  const { channel } = channelFor(ctx.state, ctx.user, channelId, "connect");
  if (channel.community_id !== community.id || channel.kind !== "voice")
    throw fail(409, "Шептать можно только в голосовой канал этого сообщества");
  return [{ channelId: channel.id }];
}

function roleRooms(ctx, community, roleId) {
  const { state, user } = ctx;
  const role = community.roles.find((r) => r.id === roleId);
  if (!role) throw fail(404, "Роль не найдена");
  // Everyone holds a system role: whispering to it would be talking to the whole community.
  if (role.system !== null)
    throw fail(
      409,
      "Шептать можно созданной роли, не «Участнику» и не «Гостю»",
    );
  const holders = (id) =>
    id !== user.id && community.members.get(id)?.roles.includes(roleId);
  return state
    .channelsOf(community.id)
    .filter((c) => c.kind === "voice")
    .map((c) => ({
      channelId: c.id,
      listeners: occupantsOf(state, c.id)
        .map((o) => o.user_id)
        .filter(holders),
    }))
    .filter((room) => room.listeners.length > 0);
}

/** @type {import("../router.mjs").Route[]} */
export const whisperRoutes = [
  {
    method: "POST",
    path: "/api/communities/:communityId/whisper",
    body: {
      channel_id: uuid({ optional: true }),
      role_id: uuid({ optional: true }),
    },
    async handle(ctx) {
      const { state, user, params, body, media } = ctx;
      const community = memberCommunity(state, user, params.communityId);
      requireRight(community, user.id, "priority_speaker");
      if ((body.channel_id === undefined) === (body.role_id === undefined))
        throw fail(422, "Укажите канал или роль, что-то одно");
      if (media.urls.length === 0)
        throw fail(503, "Голосовые серверы сейчас недоступны");
      const rooms =
        body.channel_id !== undefined
          ? channelRooms(ctx, community, body.channel_id)
          : roleRooms(ctx, community, body.role_id);
      return {
        url: media.urls[0],
        rooms: await Promise.all(
          rooms.map(async ({ channelId, listeners }) => ({
            room: channelId,
            token: await whisperGrantFor(media, channelId, user),
            url: currentServerOf(state, media, channelId),
            ...(listeners ? { listeners } : {}),
          })),
        ),
      };
    },
  },
];
