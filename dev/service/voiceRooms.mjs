import { toMembers, toUsers } from "./events.mjs";
import { removeFromRoom } from "./mediaServers.mjs";
import { leaveReadyCheck } from "./readyChecks.mjs";
import { enteredChannel, heldFor, offerFreedPlace } from "./voiceQueues.mjs";

// Who sits in which voice channel, as the media servers report it (mediaWebhook.mjs): a
// participant who joined a channel's room is in it until the room reports that same
// participant gone. A report about an older participant (one replaced by a rejoin, or left
// behind on a server the user moved away from) changes nothing.

/**
 * A limited ordinary channel has no place left for someone not already inside; a place held
 * for the first in its line counts as taken for everyone else.
 */
export function roomIsFull(state, channel, userId) {
  const room = state.voice.get(channel.id);
  const limit = channel.command ? 0 : (channel.user_limit ?? 0);
  const taken = (room?.size ?? 0) + heldFor(state, channel.id, userId);
  return limit > 0 && !room?.has(userId) && taken >= limit;
}

const seatKey = (channelId, userId) => `${channelId} ${userId}`;

function tell(ctx, channel, type, user_id, name) {
  const community = ctx.state.communities.get(channel.community_id);
  if (!community) return;
  toMembers(ctx, community, type, {
    community_id: channel.community_id,
    channel_id: channel.id,
    user_id,
    name,
  });
}

// A party or team channel lives as long as someone is in its room.
function dropIfEmptyTemporary(ctx, channel, room) {
  if (!channel.temporary || room.size > 0) return;
  const { state } = ctx;
  state.channels.delete(channel.id);
  state.voice.delete(channel.id);
  state.messages.delete(channel.id);
  const community = state.communities.get(channel.community_id);
  if (community)
    toMembers(ctx, community, "channel.deleted", {
      community_id: channel.community_id,
      id: channel.id,
    });
}

/** The user is out of the channel's room, whichever way they left it. */
function leaveChannel(ctx, channel, userId) {
  const room = ctx.state.voice.get(channel.id);
  const name = room?.get(userId);
  ctx.state.voiceSeats.delete(seatKey(channel.id, userId));
  if (name === undefined) return;
  room.delete(userId);
  tell(ctx, channel, "voice.left", userId, name);
  leaveReadyCheck(ctx, channel.id, userId);
  offerFreedPlace(ctx, channel.id);
  dropIfEmptyTemporary(ctx, channel, room);
}

/**
 * The user's participant joined a channel's room. A command channel is listened to beside a
 * normal one, so only a room of the same kind is left.
 * @param {{sid: string, roomSid: string}} seat the media server's participant and room
 */
export function enterVoice(ctx, channel, user, seat) {
  const { state } = ctx;
  const already = state.voice.get(channel.id)?.has(user.id);
  state.voiceSeats.set(seatKey(channel.id, user.id), seat);
  if (already) return;
  for (const [channelId, room] of state.voice) {
    const other = state.channels.get(channelId);
    if (other && other.command === channel.command && room.has(user.id))
      leaveChannel(ctx, other, user.id);
  }
  if (!state.voice.has(channel.id)) state.voice.set(channel.id, new Map());
  state.voice.get(channel.id).set(user.id, user.display_name);
  enteredChannel(ctx, channel.id, user.id);
  tell(ctx, channel, "voice.connecting", user.id, user.display_name);
  tell(ctx, channel, "voice.joined", user.id, user.display_name);
}

/** That participant left the channel's room; a report about an older one is ignored. */
export function leaveVoice(ctx, channel, userId, participantSid) {
  const seat = ctx.state.voiceSeats.get(seatKey(channel.id, userId));
  if (seat?.sid === participantSid) leaveChannel(ctx, channel, userId);
}

/** The room ended on its server: whoever was seated through it is out. */
export function finishRoom(ctx, channel, roomSid) {
  for (const userId of [...(ctx.state.voice.get(channel.id)?.keys() ?? [])]) {
    const seat = ctx.state.voiceSeats.get(seatKey(channel.id, userId));
    if (seat?.roomSid === roomSid) leaveChannel(ctx, channel, userId);
  }
}

/**
 * A moderator's act takes the user out of rooms of the community (a ban: all of them; access
 * taken away: that channel's): their seats go, their media sessions there are ended, and their
 * clients hear it as `voice.disconnected` with the reason.
 * @param {(channel: any) => boolean} [which] the rooms to leave; all of them by default
 */
export function dropFromVoice(
  ctx,
  community,
  userId,
  reason,
  which = () => true,
) {
  for (const channel of ctx.state.channelsOf(community.id)) {
    if (!ctx.state.voice.get(channel.id)?.has(userId) || !which(channel))
      continue;
    leaveChannel(ctx, channel, userId);
    void removeFromRoom(ctx.state, ctx.media, channel.id, userId);
    toUsers(ctx, [userId], "voice.disconnected", {
      community_id: community.id,
      channel_id: channel.id,
      channel_name: channel.name,
      reason,
      by: ctx.user.display_name,
      by_id: ctx.user.id,
    });
  }
}
