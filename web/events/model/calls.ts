import type { Call } from "../../core/records/events";

/**
 * Minutes until the call goes out, by the service's clock: the difference between its "now"
 * and the local clock at arrival is carried forward, so a skewed local clock changes nothing.
 */
export function callMinutesLeft(
  call: Call,
  receivedAt: number,
  now = Date.now(),
): number {
  const skew = Date.parse(call.now) - receivedAt;
  return Math.max(
    0,
    Math.ceil((Date.parse(call.expires_at) - (now + skew)) / 60_000),
  );
}
