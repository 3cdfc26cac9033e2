import type { BadgeRecord } from "./badgeTypes";

// A community's badge means something only inside that community; every place that
// shows a badge next to a name asks here first.
export function featuredBadge(
  user: { badge?: BadgeRecord | null } | null | undefined,
  communityId: string | null | undefined,
): BadgeRecord | null {
  const badge = user?.badge;
  if (!badge) return null;
  if (badge.community_id === null) return badge;
  return communityId != null && badge.community_id === communityId
    ? badge
    : null;
}
