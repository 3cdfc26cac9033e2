import { useState } from "react";
import type { CommunityDetail } from "../core/records/communities";

/**
 * The community the user's voice room belongs to, as last seen on screen. The page holds the
 * detail of the community on screen only; while another one is browsed, the room's people
 * keep their names, roles and badges from their own community instead of taking the other's.
 * Null when the room's community has not been on screen during this stay; without a room,
 * the community on screen.
 */
export function useRoomDetail(
  detail: CommunityDetail | null,
  roomCommunityId: string | null,
): CommunityDetail | null {
  const [kept, setKept] = useState<CommunityDetail | null>(null);
  const onScreen = detail !== null && detail.community.id === roomCommunityId;
  if (onScreen && kept !== detail) setKept(detail);
  if (roomCommunityId === null) return detail;
  if (onScreen) return detail;
  return kept?.community.id === roomCommunityId ? kept : null;
}
