import { channelFor } from "../channelAccess.mjs";
import { fail } from "../http.mjs";
import { requireRight } from "../permissions.mjs";
import { idList } from "../rules.mjs";
import { channelView } from "../views.mjs";
import { addTemporaryChannel, gatherInto } from "../voiceMoves.mjs";
import { memberCommunity } from "./communities.mjs";

// A party is the user's own temporary voice channel: one a person at a time, made on the
// first ask and gone once its room empties (voiceRooms.mjs).

function myParty(state, community, userId) {
  return (
    state
      .channelsOf(community.id)
      .find(
        (c) => c.temporary && c.parent_id === null && c.created_by === userId,
      ) ?? null
  );
}

function partyOf(ctx) {
  const community = memberCommunity(
    ctx.state,
    ctx.user,
    ctx.params.communityId,
  );
  requireRight(community, ctx.user.id, "create_party");
  const party =
    myParty(ctx.state, community, ctx.user.id) ??
    addTemporaryChannel(ctx, community, `Пати: ${ctx.user.display_name}`, null);
  return { community, party };
}

/** @type {import("../router.mjs").Route[]} */
export const partyRoutes = [
  {
    method: "POST",
    path: "/api/communities/:communityId/party",
    handle(ctx) {
      const { party } = partyOf(ctx);
      return channelView(ctx.state, party, ctx.user.id);
    },
  },
  {
    method: "POST",
    path: "/api/communities/:communityId/party/gather",
    body: { user_ids: idList() },
    handle(ctx) {
      const { community, party } = partyOf(ctx);
      const result = gatherInto(ctx, community, party, ctx.body.user_ids);
      return { ...result, channel: channelView(ctx.state, party, ctx.user.id) };
    },
  },
  {
    // People dropped on a channel: the caller must be able to enter it to call others in.
    method: "POST",
    path: "/api/channels/:channelId/gather",
    body: { user_ids: idList() },
    handle(ctx) {
      const { channel, community } = channelFor(
        ctx.state,
        ctx.user,
        ctx.params.channelId,
        "connect",
      );
      if (channel.kind !== "voice" || channel.command)
        throw fail(409, "Собрать можно только в обычный голосовой канал");
      return gatherInto(ctx, community, channel, ctx.body.user_ids);
    },
  },
];
