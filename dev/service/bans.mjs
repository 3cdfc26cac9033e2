// Bans of a community: a banned person is not a member and cannot come back, not even by an
// invite, until the ban ends or is lifted. An ended ban is as good as none.

/** @param {import("./state.mjs").State} state */
export function bansOf(state, communityId) {
  if (!state.bans.has(communityId)) state.bans.set(communityId, new Map());
  return state.bans.get(communityId);
}

const expired = (ban, now) =>
  ban.until !== null && Date.parse(ban.until) <= now;

/** The person's ban in the community while it lasts, else null (an ended one is dropped). */
export function activeBan(state, communityId, userId, now = Date.now()) {
  const bans = bansOf(state, communityId);
  const ban = bans.get(userId);
  if (!ban) return null;
  if (!expired(ban, now)) return ban;
  bans.delete(userId);
  return null;
}

/** The bans that still last, as {userId, ban}. */
export function activeBans(state, communityId, now = Date.now()) {
  return [...bansOf(state, communityId).keys()].flatMap((userId) => {
    const ban = activeBan(state, communityId, userId, now);
    return ban ? [{ userId, ban }] : [];
  });
}
