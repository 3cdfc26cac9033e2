import { plural } from "../../kit";
import type { Channel } from "../../core/records/communities";
import { userLimitOf } from "../../workspace/channelMap/userLimit";

const PEOPLE = ["человек", "человека", "человек"] as const;

/** How many are in a voice channel: out of its limit, or a plain count. */
export function voiceCountText(
  channel: Pick<Channel, "kind" | "command" | "user_limit">,
  n: number,
): string {
  const limit = userLimitOf(channel);
  return limit ? `${n} из ${limit}` : `${n} ${plural(n, PEOPLE)}`;
}
