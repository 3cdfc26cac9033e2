import { channelRecord } from "./channelRecord.mjs";
import { toChannelViewers, toUsers } from "./events.mjs";
import { timeId } from "./ids.mjs";
import {
  BITS,
  channelRights,
  holds,
  permissionsOf,
  rankOf,
} from "./permissions.mjs";
import { heldFor } from "./voiceQueues.mjs";
import { occupantsOf } from "./roomOccupants.mjs";

// Moving people between voice rooms and calling them in. The service never seats anyone
// itself: a moved person's clients hear `voice.move` and join the new room, and the media
// server's report of that join moves them in everyone's map. Whom the caller may not move is
// called instead (`party.invite`), at most once in half a minute per person and channel.

export const INVITE_AGAIN_MS = 30_000;

/** The ordinary voice channel of the community the user sits in, or null. */
export function seatOf(state, communityId, userId) {
  return (
    state
      .channelsOf(communityId)
      .find(
        (c) =>
          c.kind === "voice" &&
          !c.command &&
          occupantsOf(state, c.id).some((o) => o.user_id === userId),
      ) ?? null
  );
}

/** Places left in a channel for others; Infinity without a limit. */
export function placesLeft(state, channel, userId) {
  const limit = channel.command ? 0 : (channel.user_limit ?? 0);
  if (limit <= 0) return Infinity;
  const taken =
    occupantsOf(state, channel.id).length + heldFor(state, channel.id, userId);
  return Math.max(0, limit - taken);
}

/** Whether the actor may move that member: the right, and a rank above theirs. */
export function mayMove(community, actorId, userId) {
  return (
    (permissionsOf(community, actorId) & BITS.move_members) !== 0 &&
    rankOf(community, actorId) > rankOf(community, userId)
  );
}

/** Tells the person's clients to go to the channel; `by` is who moved them. */
export function sendMove(ctx, channel, userId, from, by) {
  toUsers(ctx, [userId], "voice.move", {
    community_id: channel.community_id,
    channel_id: channel.id,
    channel_name: channel.name,
    reason: "moved",
    by: by.display_name,
    by_id: by.id,
    from_channel_id: from?.id ?? null,
    from_channel_name: from?.name ?? null,
  });
}

/** A temporary voice channel made by the user; a team channel names its parent. */
export function addTemporaryChannel(ctx, community, name, parentId) {
  const positions = ctx.state.channelsOf(community.id).map((c) => c.position);
  const channel = channelRecord({
    id: timeId(),
    communityId: community.id,
    ownerId: ctx.user.id,
    name,
    kind: "voice",
    position: Math.max(-1, ...positions) + 1,
    temporary: true,
    parent_id: parentId,
  });
  ctx.state.channels.set(channel.id, channel);
  toChannelViewers(ctx, community, "channel.created", channel);
  return channel;
}

function invitedRecently(state, channelId, userId, now) {
  const at = state.partyInvites.get(`${channelId} ${userId}`);
  return at !== undefined && now - at < INVITE_AGAIN_MS;
}

function sendInvite(ctx, channel, userId, now) {
  ctx.state.partyInvites.set(`${channel.id} ${userId}`, now);
  toUsers(ctx, [userId], "party.invite", {
    community_id: channel.community_id,
    channel_id: channel.id,
    channel_name: channel.name,
    by: ctx.user.display_name,
    by_id: ctx.user.id,
  });
}

/**
 * Brings people into a voice channel as far as the caller may: those in voice whom the caller
 * may move are moved while places last, the others are called. Everyone not reached is
 * named in the answer with the reason.
 */
export function gatherInto(ctx, community, channel, userIds) {
  const { state, user } = ctx;
  const result = {
    moved: [],
    invited: [],
    offline: [],
    denied: [],
    full: [],
    recent: [],
  };
  let places = placesLeft(state, channel, user.id);
  const now = Date.now();
  for (const id of new Set(userIds)) {
    if (id === user.id) continue;
    const rights = community.members.has(id)
      ? channelRights(state, channel, id)
      : 0;
    if (!holds(rights, "view_channel") || !holds(rights, "connect")) {
      result.denied.push(id);
      continue;
    }
    const from = seatOf(state, community.id, id);
    if (from?.id === channel.id) continue;
    if (from === null && !state.online.has(id)) {
      result.offline.push(id);
    } else if (from !== null && mayMove(community, user.id, id)) {
      if (places <= 0) {
        result.full.push(id);
        continue;
      }
      places -= 1;
      sendMove(ctx, channel, id, from, user);
      result.moved.push(id);
    } else if (invitedRecently(state, channel.id, id, now)) {
      result.recent.push(id);
    } else {
      sendInvite(ctx, channel, id, now);
      result.invited.push(id);
    }
  }
  return result;
}
