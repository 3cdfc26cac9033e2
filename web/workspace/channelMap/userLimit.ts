import type { Channel } from "../../core/records/communities";

export const MAX_USER_LIMIT = 500;

type LimitedChannel = Pick<Channel, "kind" | "command" | "user_limit"> & {
  voice?: Channel["voice"];
};

/** The place limit of a voice channel; 0 means none. Command channels are never limited. */
export function userLimitOf(channel: LimitedChannel): number {
  return channel.kind === "voice" && !channel.command
    ? (channel.user_limit ?? 0)
    : 0;
}

export function isChannelFull(
  channel: LimitedChannel,
  count: number = channel.voice?.length ?? 0,
): boolean {
  const limit = userLimitOf(channel);
  return limit > 0 && count >= limit;
}

/** Would moving these people in exceed the limit? People already inside take no new place. */
export function wouldOverfill(
  channel: LimitedChannel,
  userIds: readonly string[],
): boolean {
  const limit = userLimitOf(channel);
  if (limit <= 0) return false;
  const inside = new Set((channel.voice ?? []).map((o) => o.user_id));
  const newcomers = new Set(userIds.filter((id) => !inside.has(id))).size;
  return newcomers > 0 && inside.size + newcomers > limit;
}

/** "3/5" with a limit, "3" without one, nothing for an empty unlimited channel. */
export function occupancyText(channel: LimitedChannel, count: number): string {
  const limit = userLimitOf(channel);
  if (limit > 0) return `${count}/${limit}`;
  return count > 0 ? String(count) : "";
}

/** A typed user limit: 0 for none, null when the text is not a limit. */
export function parseUserLimit(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === "") return 0;
  if (!/^\d+$/.test(trimmed)) return null;
  const value = Number(trimmed);
  return value <= MAX_USER_LIMIT ? value : null;
}
