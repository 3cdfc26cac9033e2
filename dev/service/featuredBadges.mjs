// The one badge a user features next to their name. The user keeps a reference to the
// badge's own row, so a renamed badge shows renamed, and a badge taken back or deleted
// (its holders emptied) stops showing without anyone having to clear the choice.

/** A badge as people see it, without its list of holders. */
export const publicBadge = ({ holders, ...badge }) => badge;

/** Every badge the user holds in the communities they are in. */
export function heldBadges(state, user) {
  return [...state.badges.values()]
    .flat()
    .filter(
      (badge) =>
        badge.holders.has(user.id) &&
        state.communities.get(badge.community_id)?.members.has(user.id),
    );
}

/** The featured badge as the user's records carry it, or null. */
export function featuredBadgeOf(user) {
  const badge = user.featured_badge;
  return badge?.holders.has(user.id) ? publicBadge(badge) : null;
}
