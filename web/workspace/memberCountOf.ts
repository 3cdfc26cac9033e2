import type { CommunityDetail } from "../core/records/communities";

/** The service's count while members are still loading, then the loaded list's own length. */
export function memberCountOf(
  detail: Pick<
    CommunityDetail,
    "member_count" | "members" | "members_complete"
  >,
): number {
  return detail.members_complete && detail.members
    ? detail.members.length
    : detail.member_count;
}
