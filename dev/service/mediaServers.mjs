import { AccessToken, RoomServiceClient } from "livekit-server-sdk";
import { fail } from "./http.mjs";
import { channelRights, holds } from "./permissions.mjs";

// The media servers this service hands rooms out on, as a backend would: every voice channel
// has a current server (the first one until it fails), a grant is a token signed with the
// key pair the servers share, and a client that reports the current server unreachable is
// moved to the next server that answers.

const GRANT_TTL = "6h";
const PROBE_LIMIT_MS = 1500;

/**
 * @typedef {{urls: string[], key: string, secret: string}} MediaConfig
 */

/** Whether a media server answers its reachability probe. */
export async function answers(url) {
  try {
    const response = await fetch(`${url.replace(/^ws/, "http")}/`, {
      signal: AbortSignal.timeout(PROBE_LIMIT_MS),
    });
    return response.ok;
  } catch {
    return false;
  }
}

/**
 * The server a channel's room runs on. A report that it is unreachable moves the channel to
 * the next server that answers a probe (checked here, so one client's trouble alone does not
 * move everybody); when none answers the channel stays where it is.
 * @param {import("./state.mjs").State} state @param {MediaConfig} media
 */
export async function serverFor(state, media, channelId, unreachable) {
  if (media.urls.length === 0)
    throw fail(503, "Голосовые серверы сейчас недоступны");
  const current = currentServerOf(state, media, channelId);
  if (unreachable !== current || (await answers(current))) return current;
  const start = media.urls.indexOf(current);
  for (let step = 1; step < media.urls.length; step += 1) {
    const next = media.urls[(start + step) % media.urls.length];
    if (await answers(next)) {
      state.mediaServerOf.set(channelId, next);
      return next;
    }
  }
  return current;
}

/** A signed token that lets `identity` join a room with the given rights. */
function roomToken(media, identity, name, grant) {
  const token = new AccessToken(media.key, media.secret, {
    identity,
    name,
    ttl: GRANT_TTL,
  });
  token.addGrant({ roomJoin: true, ...grant });
  return token.toJwt();
}

/**
 * Whether the user may send their voice into the channel's room: the channel's speak right
 * (a timeout takes it) and no moderator's mute for everyone.
 */
function maySpeakIn(state, channel, userId) {
  const muted = state.communities
    .get(channel.community_id)
    ?.members.get(userId)?.voice_muted;
  return holds(channelRights(state, channel, userId), "speak") && !muted;
}

/**
 * A room token for the channel's room: the user is its identity, the channel rights (and a
 * moderator's mute) decide whether the user may speak.
 * @param {MediaConfig} media
 */
export function grantFor(state, media, channel, user) {
  return roomToken(media, user.id, user.display_name, {
    room: channel.id,
    canPublish: maySpeakIn(state, channel, user.id),
    canSubscribe: true,
    canPublishData: true,
    canUpdateOwnMetadata: true,
  });
}

/** Identities of whisperers: never seated as occupants of the rooms they whisper into. */
export const WHISPER_IDENTITY_PREFIX = "whisper:";

/**
 * A token to whisper into a channel's room: a participant of its own identity that
 * publishes and subscribes to nothing, so the room's people hear it beside their own voice.
 * @param {MediaConfig} media
 */
export function whisperGrantFor(media, roomName, user) {
  return roomToken(
    media,
    WHISPER_IDENTITY_PREFIX + user.id,
    user.display_name,
    {
      room: roomName,
      canPublish: true,
      canSubscribe: false,
      canPublishData: false,
    },
  );
}

/** The server a channel's room runs on now, without probing anything. */
export function currentServerOf(state, media, channelId) {
  return state.mediaServerOf.get(channelId) ?? media.urls[0];
}

/**
 * One call of the room service on the server the channel's room runs on. A room or person
 * that is not there (nobody connected, already gone) needs nothing; other failures are
 * reported, since the service's own state has already moved on.
 * @param {MediaConfig} media
 * @param {(rooms: RoomServiceClient) => Promise<unknown>} call
 */
async function askRoomService(state, media, channelId, doing, call) {
  if (media.urls.length === 0) return;
  const server = currentServerOf(state, media, channelId).replace(
    /^ws/,
    "http",
  );
  try {
    await call(
      new RoomServiceClient(server, media.key, media.secret, {
        failover: false,
      }),
    );
  } catch (error) {
    if (error?.status !== 404)
      console.warn(`media room ${channelId}: ${doing}: ${error}`);
  }
}

/**
 * Someone's right to speak changed while they may be in voice (a moderator's mute, a timeout
 * set or lifted): the rooms they sit in learn it at once, as a backend tells its media
 * servers, so a muted person's voice stops reaching the others now, not at their next join.
 */
export async function syncSpeaking(state, media, communityId, userId) {
  for (const channel of state.channelsOf(communityId)) {
    if (!state.voice.get(channel.id)?.has(userId)) continue;
    await askRoomService(
      state,
      media,
      channel.id,
      `updating ${userId}`,
      (rooms) =>
        rooms.updateParticipant(channel.id, userId, {
          permission: {
            canPublish: maySpeakIn(state, channel, userId),
            canSubscribe: true,
            canPublishData: true,
            canUpdateMetadata: true,
          },
        }),
    );
  }
}

/**
 * Ends the user's session in the channel's room on its media server, as a backend does when a
 * moderator or a rule takes someone out: their client is told and does not reconnect.
 * @param {MediaConfig} media
 */
export function removeFromRoom(state, media, channelId, identity) {
  return askRoomService(
    state,
    media,
    channelId,
    `removing ${identity}`,
    (rooms) => rooms.removeParticipant(channelId, identity),
  );
}
