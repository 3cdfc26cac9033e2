import { writeAudit } from "../audit.mjs";
import { memberChanged } from "../events.mjs";
import { fail } from "../http.mjs";
import { channelRights, holds, requireOver } from "../permissions.mjs";
import { oneOf } from "../rules.mjs";
import { uuid } from "../validate.mjs";
import { syncSpeaking } from "../mediaServers.mjs";
import { placesLeft, seatOf, sendMove } from "../voiceMoves.mjs";
import { dropFromVoice } from "../voiceRooms.mjs";
import { memberCommunity } from "./communities.mjs";

// A moderator's hand on someone's voice: mute for everyone, move to another channel, or
// disconnect. Each takes its right and a rank above the person's.

const ACTIONS = ["mute", "unmute", "move", "disconnect"];

function setMuted(ctx, community, userId, muted) {
  const membership = community.members.get(userId);
  if (Boolean(membership.voice_muted) === muted) return;
  writeAudit(ctx, community, muted ? "voice.mute" : "voice.unmute", userId, {});
  membership.voice_muted = muted;
  community.membersVersion += 1;
  memberChanged(ctx, community, userId);
  void syncSpeaking(ctx.state, ctx.media, community.id, userId);
}

function moveTarget(ctx, community, userId) {
  const channel = ctx.state.channels.get(ctx.body.channel_id ?? "");
  if (
    !channel ||
    channel.community_id !== community.id ||
    channel.kind !== "voice"
  )
    throw fail(404, "Канал не найден");
  const from = seatOf(ctx.state, community.id, userId);
  if (from === null) throw fail(409, "Участник не в голосовом канале");
  if (from.id === channel.id) throw fail(409, "Участник уже в этом канале");
  if (!holds(channelRights(ctx.state, channel, userId), "connect"))
    throw fail(403, "У участника нет доступа к этому каналу");
  if (placesLeft(ctx.state, channel, userId) <= 0)
    throw fail(423, "В канале нет мест");
  return { channel, from };
}

/** @type {import("../router.mjs").Route[]} */
export const voiceModerationRoutes = [
  {
    method: "POST",
    path: "/api/communities/:communityId/members/:userId/voice",
    body: {
      action: oneOf(ACTIONS),
      channel_id: uuid({ nullable: true, optional: true }),
    },
    handle(ctx) {
      const community = memberCommunity(
        ctx.state,
        ctx.user,
        ctx.params.communityId,
      );
      const { userId } = ctx.params;
      if (!community.members.has(userId)) throw fail(404, "Участник не найден");
      const { action } = ctx.body;
      if (action === "move") {
        requireOver(community, ctx.user.id, userId, "move_members");
        const { channel, from } = moveTarget(ctx, community, userId);
        sendMove(ctx, channel, userId, from, ctx.user);
        writeAudit(ctx, community, "voice.move", userId, {
          channel_id: channel.id,
        });
        return;
      }
      if (action === "disconnect") {
        requireOver(community, ctx.user.id, userId, "mute_members");
        if (seatOf(ctx.state, community.id, userId) === null)
          throw fail(409, "Участник не в голосовом канале");
        dropFromVoice(ctx, community, userId, "moderator", (c) => !c.command);
        writeAudit(ctx, community, "voice.disconnect", userId, {});
        return;
      }
      requireOver(community, ctx.user.id, userId, "mute_members");
      setMuted(ctx, community, userId, action === "mute");
    },
  },
];
