import { toUsers } from "../events.mjs";
import { fail } from "../http.mjs";
import { integer } from "../validate.mjs";
import { percent } from "../rules.mjs";
import { occupantsOf } from "../roomOccupants.mjs";
import { currentServerOf } from "../mediaServers.mjs";
import { memberCommunity } from "./communities.mjs";
import { moveRoom } from "../roomRelocation.mjs";

// "The voice lags" votes of a room. When more than half of the room agrees and another media
// server is configured, the room moves to the next one: everyone in it hears
// "voice.relocate" and takes a new grant, which points at the room's new server.

/** A vote counts this long; someone who left the room no longer counts. */
const VOTE_MS = 120_000;

/** The votes that still count: of people in the room, not older than VOTE_MS. */
function freshVotes(state, channelId, inRoom) {
  const now = Date.now();
  const votes = state.lagVotes.get(channelId) ?? new Map();
  for (const [id, at] of votes)
    if (!inRoom.has(id) || now - at > VOTE_MS) votes.delete(id);
  return votes;
}

const roomOf = (state, channelId) =>
  new Set(occupantsOf(state, channelId).map((o) => o.user_id));

const neededOf = (inRoom) => Math.floor(inRoom.size / 2) + 1;

function tally(state, channelId, voterId) {
  const inRoom = roomOf(state, channelId);
  const votes = freshVotes(state, channelId, inRoom);
  votes.set(voterId, Date.now());
  state.lagVotes.set(channelId, votes);
  return { room: [...inRoom], votes: votes.size, needed: neededOf(inRoom) };
}

/** Where the room's vote stands, as the voice server dialog shows it to one user. */
export function lagStanding(state, channelId, userId) {
  const inRoom = roomOf(state, channelId);
  const votes = freshVotes(state, channelId, inRoom);
  return {
    votes: votes.size,
    needed: neededOf(inRoom),
    voted: votes.has(userId),
  };
}

/** @type {import("../router.mjs").Route[]} */
export const voiceLagRoutes = [
  {
    method: "POST",
    path: "/api/channels/:channelId/voice/lag",
    body: {
      rtt_ms: integer({ max: 600_000 }),
      loss_pct: percent(),
      in_loss_pct: percent(),
    },
    handle(ctx) {
      const { state, user, params } = ctx;
      const channel = state.channels.get(params.channelId);
      if (!channel) throw fail(404, "Канал не найден");
      memberCommunity(state, user, channel.community_id);
      if (channel.kind !== "voice") throw fail(409, "Это текстовый канал");
      if (!occupantsOf(state, channel.id).some((o) => o.user_id === user.id))
        throw fail(409, "Вы не в этом канале");
      const { room, votes, needed } = tally(state, channel.id, user.id);
      const { urls } = ctx.media;
      const can_move = urls.length > 1;
      const about = {
        community_id: channel.community_id,
        channel_id: channel.id,
      };
      if (!can_move || votes < needed) {
        toUsers(
          ctx,
          room.filter((id) => id !== user.id),
          "voice.lag",
          {
            ...about,
            votes,
            needed,
          },
        );
        return { moved_to: null, votes, needed, can_move };
      }
      // The same order the grants fail over in: the server after the room's current one.
      const current = currentServerOf(state, ctx.media, channel.id);
      const moved_to = urls[(urls.indexOf(current) + 1) % urls.length];
      moveRoom(ctx, channel, moved_to, "lag");
      return { moved_to, votes, needed, can_move };
    },
  },
];
