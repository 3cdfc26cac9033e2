import { toUsers } from "./events.mjs";
import { occupantsOf } from "./roomOccupants.mjs";

// A voice channel's room changes media server, whether a moderator chose another
// (routes/voiceNodes.mjs) or the room voted that its voice lags (routes/voiceLag.mjs).

/** The channel's room moves to another server: everyone in it takes a new grant there. */
export function moveRoom(ctx, channel, url, reason) {
  const { state } = ctx;
  state.mediaServerOf.set(channel.id, url);
  state.mediaMovedAt.set(channel.id, Date.now());
  state.lagVotes.delete(channel.id);
  toUsers(
    ctx,
    occupantsOf(state, channel.id).map((o) => o.user_id),
    "voice.relocate",
    { community_id: channel.community_id, channel_id: channel.id, reason },
  );
}
