import { fail } from "./http.mjs";
import { channelRights, holds, NO_RIGHT_TEXT } from "./permissions.mjs";
import { memberCommunity } from "./routes/communities.mjs";

// A channel as one member reaches it. A channel the member may not see does not exist for
// them, so it answers like a missing one.

/**
 * The channel of a request, refused unless the user is a member who sees it and holds every
 * named right inside it.
 * @param {import("./state.mjs").State} state
 * @param {{id: string}} user
 * @param {string} channelId
 * @param {...string} needed rights inside the channel
 */
export function channelFor(state, user, channelId, ...needed) {
  const channel = state.channels.get(channelId);
  if (!channel) throw fail(404, "Канал не найден");
  const community = memberCommunity(state, user, channel.community_id);
  const rights = channelRights(state, channel, user.id);
  if (!holds(rights, "view_channel")) throw fail(404, "Канал не найден");
  if (!needed.every((key) => holds(rights, key)))
    throw fail(403, NO_RIGHT_TEXT);
  return { channel, community, rights };
}
