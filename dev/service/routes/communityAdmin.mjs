import { writeAudit } from "../audit.mjs";
import { toChannelViewers, toMembers } from "../events.mjs";
import { channelRecord } from "../channelRecord.mjs";
import { fail } from "../http.mjs";
import { requireRight } from "../permissions.mjs";
import { uuid } from "../validate.mjs";
import { nameField, oneOf, userLimit } from "../rules.mjs";
import { timeId } from "../ids.mjs";
import { channelView } from "../views.mjs";
import { memberCommunity } from "./communities.mjs";

const AFK_MINUTES = [5, 15, 30, 60];

/** The community of the route, when the caller holds the right to change it. */
function managed(ctx, right) {
  const community = memberCommunity(
    ctx.state,
    ctx.user,
    ctx.params.communityId,
  );
  requireRight(community, ctx.user.id, right);
  return community;
}

/** @type {import("../router.mjs").Route[]} */
export const communityAdminRoutes = [
  {
    method: "PATCH",
    path: "/api/communities/:communityId",
    body: { name: nameField() },
    handle(ctx) {
      const community = managed(ctx, "manage_community");
      const name = ctx.body.name.trim();
      writeAudit(ctx, community, "community.rename", community.id, {
        old: community.name,
        new: name,
      });
      community.name = name;
      toMembers(ctx, community, "community.updated", {
        community_id: community.id,
        name: community.name,
      });
    },
  },
  {
    method: "DELETE",
    path: "/api/communities/:communityId",
    handle(ctx) {
      const community = memberCommunity(
        ctx.state,
        ctx.user,
        ctx.params.communityId,
      );
      if (community.owner_id !== ctx.user.id)
        throw fail(403, "Удалить сообщество может только владелец");
      toMembers(ctx, community, "community.deleted", {
        community_id: community.id,
      });
      ctx.state.communities.delete(community.id);
      for (const channel of ctx.state.channelsOf(community.id))
        ctx.state.channels.delete(channel.id);
    },
  },
  {
    method: "PUT",
    path: "/api/communities/:communityId/afk",
    body: {
      channel_id: uuid({ nullable: true }),
      timeout_minutes: oneOf(AFK_MINUTES),
    },
    handle(ctx) {
      const community = managed(ctx, "manage_channels");
      const { channel_id, timeout_minutes } = ctx.body;
      const channel =
        channel_id === null ? null : ctx.state.channels.get(channel_id);
      if (
        channel_id !== null &&
        (channel?.community_id !== community.id || channel.kind !== "voice")
      )
        throw fail(404, "Канал не найден");
      if (
        channel &&
        (channel.command || channel.temporary || channel.parent_id)
      )
        throw fail(
          409,
          "Каналом AFK может быть только обычный голосовой канал",
        );
      community.afk_channel_id = channel_id;
      community.afk_timeout_minutes = timeout_minutes;
      toMembers(ctx, community, "community.updated", {
        community_id: community.id,
        afk_channel_id: channel_id,
        afk_timeout_minutes: timeout_minutes,
      });
    },
  },
  {
    method: "POST",
    path: "/api/communities/:communityId/channels",
    body: {
      name: nameField(),
      kind: oneOf(["voice", "text"]),
      user_limit: userLimit({ optional: true }),
    },
    handle(ctx) {
      const community = managed(ctx, "manage_channels");
      const positions = ctx.state
        .channelsOf(community.id)
        .map((c) => c.position);
      const channel = channelRecord({
        id: timeId(),
        communityId: community.id,
        ownerId: ctx.user.id,
        name: ctx.body.name.trim(),
        kind: ctx.body.kind,
        position: Math.max(-1, ...positions) + 1,
        user_limit: ctx.body.user_limit ?? 0,
      });
      ctx.state.channels.set(channel.id, channel);
      writeAudit(ctx, community, "channel.create", channel.id, {
        name: channel.name,
      });
      toChannelViewers(ctx, community, "channel.created", channel);
      return channelView(ctx.state, channel, ctx.user.id);
    },
  },
];
