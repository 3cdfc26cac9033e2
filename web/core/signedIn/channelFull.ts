import { toast } from "../../kit";
import { ApiError } from "../api/apiError";
import { PERMISSION_BITS, effectivePermissions } from "../permissions";
import type { CommunityDetail } from "../records/communities";
import type { ChannelRef, SignedInQueue } from "./features";

const OFFER_MS = 10_000;

/** The service answers 423 when a voice channel has no free place. */
export function isChannelFullError(error: unknown): boolean {
  return error instanceof ApiError && error.status === 423;
}

/**
 * Tells the user the channel is full and offers its queue. Rights are only known for the
 * loaded community; elsewhere the service decides when the user tries.
 */
export function offerChannelQueue(
  channel: ChannelRef,
  detail: CommunityDetail | null,
  meId: string,
  queue: SignedInQueue | null,
): void {
  const queued = queue !== null && queue.channelId === channel.id;
  const member = detail?.members?.find((m) => m.user.id === meId);
  const allowed =
    queue !== null &&
    (detail === null ||
      detail.community.id !== channel.community_id ||
      (effectivePermissions(detail, member) & PERMISSION_BITS.join_queue) !==
        0);
  const tail = queued
    ? " Вы уже в очереди"
    : allowed
      ? " Можно встать в очередь"
      : "";
  toast(`«${channel.name}» заполнен.${tail}`, {
    duration: OFFER_MS,
    action:
      allowed && !queued
        ? { label: "В очередь", onClick: () => queue.join(channel) }
        : undefined,
  });
}
