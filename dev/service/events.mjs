// Who hears what on the realtime socket. The routes call these after a change has been made.

import { readersOf } from "./permissions.mjs";
import { areFriends } from "./relations.mjs";
import { channelView, memberView, presenceOf, seesChannel } from "./views.mjs";

/** @param {{realtime: any, state: import("./state.mjs").State}} ctx */
export function toMembers(ctx, community, type, data, { except } = {}) {
  const ids = [...community.members.keys()].filter((id) => id !== except);
  ctx.realtime.send(ids, { type, data });
}

/** To users' every connection. */
export function toUsers(ctx, userIds, type, data) {
  ctx.realtime.send(userIds, { type, data });
}

/** A channel appeared or changed: each member who sees it gets it as they reach it. */
export function toChannelViewers(ctx, community, type, channel) {
  for (const id of community.members.keys())
    if (seesChannel(ctx.state, channel, id))
      toUsers(ctx, [id], type, channelView(ctx.state, channel, id));
}

/**
 * A new message, to those who may read its channel: those who look at its community get it
 * whole, the others a counter bump that says whether it calls them; the author always gets
 * the message.
 */
export function announceMessage(ctx, channel, message) {
  const viewing = [];
  for (const id of readersOf(ctx.state, channel)) {
    if (
      id === message.author.id ||
      ctx.realtime.viewsOf(id).has(channel.community_id)
    )
      viewing.push(id);
    else
      toUsers(ctx, [id], "unread", {
        community_id: channel.community_id,
        channel_id: channel.id,
        messages: 1,
        mentions:
          message.mention_everyone || message.mentions.includes(id) ? 1 : 0,
      });
  }
  toUsers(ctx, viewing, "message.created", message);
}

/** Someone types in a channel: those who may read it, but the typist, see it. */
export function announceTyping(ctx, channel, user) {
  const ids = readersOf(ctx.state, channel).filter((id) => id !== user.id);
  toUsers(ctx, ids, "typing", {
    channel_id: channel.id,
    user_id: user.id,
    name: user.display_name,
  });
}

/**
 * The user's presence as others see it: to the members of each of their communities (with
 * the community's id) and to their friends (without one, which is how a friend's presence
 * reads). The user's own client knows it already.
 */
function announcePresence(ctx, userId) {
  const { state } = ctx;
  const presence = { user_id: userId, ...presenceOf(state, userId) };
  for (const community of state.communitiesOf(userId))
    toMembers(
      ctx,
      community,
      "presence",
      { ...presence, community_id: community.id },
      { except: userId },
    );
  const friends = [...state.users.keys()].filter(
    (id) => id !== userId && areFriends(state, userId, id),
  );
  toUsers(ctx, friends, "presence", presence);
}

/**
 * Makes a change to the user's status or connections and tells others only when what they
 * see changed: an invisible user coming or going, or changing their activity, stays offline.
 */
export function changePresence(ctx, userId, change) {
  const seen = () => JSON.stringify(presenceOf(ctx.state, userId));
  const before = seen();
  change();
  if (seen() !== before) announcePresence(ctx, userId);
}

/** A member's card changed: everyone in the community gets it again. */
export function memberChanged(ctx, community, userId) {
  toMembers(ctx, community, "member.updated", {
    ...memberView(ctx.state, userId, community.members.get(userId)),
    community_id: community.id,
  });
}
