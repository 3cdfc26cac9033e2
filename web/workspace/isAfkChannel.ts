import type { Channel, Community } from "../core/records/communities";

/** The channel is its community's AFK channel, as the community list says. */
export const isAfkChannel = (
  channel: Pick<Channel, "id" | "community_id">,
  communities: readonly Community[] | null,
): boolean =>
  communities?.find((c) => c.id === channel.community_id)?.afk_channel_id ===
  channel.id;
