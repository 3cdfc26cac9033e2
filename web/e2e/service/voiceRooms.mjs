import { fail } from "./http.mjs";
import { toMembers } from "./events.mjs";
import { leaveReadyCheck } from "./readyChecks.mjs";

// Who sits in which voice channel. No media server runs here, so handing out a token counts
// as entering its room at once, and leaving is reported by a test the way a media server
// would report it (POST /__control/voice-left).

/** @param {import("./state.mjs").State} state */
export function occupantsOf(state, channelId) {
  const room = state.voice.get(channelId);
  return room ? [...room].map(([user_id, name]) => ({ user_id, name })) : [];
}

/** A limited ordinary channel has no place left for someone not already inside. */
export function roomIsFull(state, channel, userId) {
  const room = state.voice.get(channel.id);
  const limit = channel.command ? 0 : (channel.user_limit ?? 0);
  return limit > 0 && !room?.has(userId) && (room?.size ?? 0) >= limit;
}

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

function leaveChannel(ctx, channel, userId) {
  const room = ctx.state.voice.get(channel.id);
  const name = room?.get(userId);
  if (name === undefined) return;
  room.delete(userId);
  tell(ctx, channel, "voice.left", userId, name);
  leaveReadyCheck(ctx, channel.id, userId);
}

/**
 * The user enters a channel's room. A command channel is listened to beside a normal one,
 * so only a room of the same kind is left; a new token for the same room (a failover
 * refresh) changes nothing.
 */
export function enterVoice(ctx, channel, user) {
  const { state } = ctx;
  if (state.voice.get(channel.id)?.has(user.id)) return;
  for (const [channelId, room] of state.voice) {
    const other = state.channels.get(channelId);
    if (other && other.command === channel.command && room.has(user.id))
      leaveChannel(ctx, other, user.id);
  }
  if (!state.voice.has(channel.id)) state.voice.set(channel.id, new Map());
  state.voice.get(channel.id).set(user.id, user.display_name);
  tell(ctx, channel, "voice.connecting", user.id, user.display_name);
  tell(ctx, channel, "voice.joined", user.id, user.display_name);
}

/** POST voice-left {user_id, channel_id?}: the user left that room, or every room. */
export function handleVoiceLeft(service, body) {
  if (typeof body !== "object" || body === null)
    throw fail(422, "ожидается объект");
  const { user_id, channel_id = null } = body;
  if (typeof user_id !== "string") throw fail(422, "user_id: ожидается текст");
  if (channel_id !== null && typeof channel_id !== "string")
    throw fail(422, "channel_id: ожидается текст");
  for (const channelId of [...service.state.voice.keys()]) {
    if (channel_id !== null && channelId !== channel_id) continue;
    const channel = service.state.channels.get(channelId);
    if (channel) leaveChannel(service, channel, user_id);
  }
}
