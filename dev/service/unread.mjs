// Unread messages and mentions per member: everything by others after the member's read mark.
// Joining a community marks its history read, so only what arrives later counts.

import { mayRead } from "./permissions.mjs";

const markKey = (userId, channelId) => `${userId} ${channelId}`;

/** Moves the user's read mark forward to the message (never back). */
export function markRead(state, userId, channelId, messageId) {
  const key = markKey(userId, channelId);
  const mark = state.readMarks.get(key);
  if (mark === undefined || messageId > mark)
    state.readMarks.set(key, messageId);
}

/** The user has read every message of the community so far. */
export function markCommunityRead(state, community, userId) {
  for (const channel of state.channelsOf(community.id)) {
    const newest = state.messages.get(channel.id)?.at(-1);
    if (newest) markRead(state, userId, channel.id, newest.id);
  }
}

/** Unread messages and mentions of one channel for the user. */
export function channelCounts(state, channel, userId) {
  const mark = state.readMarks.get(markKey(userId, channel.id));
  let unread = 0;
  let mentions = 0;
  for (const message of state.messages.get(channel.id) ?? []) {
    if (message.author_id === userId) continue;
    if (mark !== undefined && message.id <= mark) continue;
    unread += 1;
    if (message.mention_everyone || message.mentions?.includes(userId))
      mentions += 1;
  }
  return { unread, mentions };
}

/** Per channel the user may read, the counts that are not zero. */
export function countsOf(state, community, userId) {
  const unread = {};
  const mentions = {};
  for (const channel of state.channelsOf(community.id)) {
    if (channel.kind !== "text" || !mayRead(state, channel, userId)) continue;
    const counts = channelCounts(state, channel, userId);
    if (counts.unread > 0) unread[channel.id] = counts.unread;
    if (counts.mentions > 0) mentions[channel.id] = counts.mentions;
  }
  return { unread, mentions };
}
