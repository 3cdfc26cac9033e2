// Who hears what on the realtime socket. The routes call these after a change has been made.

/** @param {{realtime: any, state: import("./state.mjs").State}} ctx */
export function toMembers(ctx, community, type, data, { except } = {}) {
  const ids = [...community.members.keys()].filter((id) => id !== except);
  ctx.realtime.send(ids, { type, data });
}

/** To users' every connection. */
export function toUsers(ctx, userIds, type, data) {
  ctx.realtime.send(userIds, { type, data });
}

/**
 * A new message: those who look at its community get it whole, the other members a
 * counter bump, and the author always the message.
 */
export function announceMessage(ctx, community, message) {
  const viewing = [];
  const elsewhere = [];
  for (const id of community.members.keys()) {
    if (id === message.author.id || ctx.realtime.viewsOf(id).has(community.id))
      viewing.push(id);
    else elsewhere.push(id);
  }
  toUsers(ctx, viewing, "message.created", message);
  toUsers(ctx, elsewhere, "unread", {
    community_id: community.id,
    channel_id: message.channel_id,
    messages: 1,
  });
}
