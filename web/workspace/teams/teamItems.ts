import { toast, type MenuItem } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { hasPermission } from "../../core/permissions";
import type { Channel, CommunityDetail } from "../../core/records/communities";
import { offlineNotCalledText } from "../../core/results";
import { failureText } from "../failureText";

export const teamChannelsOf = (
  detail: Pick<CommunityDetail, "channels">,
  channel: Channel,
) => detail.channels.filter((c) => c.parent_id === channel.id);

/** The channel a team channel was split from, while it still exists. */
export const parentOf = (
  detail: Pick<CommunityDetail, "channels">,
  channel: Channel,
) =>
  channel.parent_id
    ? (detail.channels.find((c) => c.id === channel.parent_id) ?? null)
    : null;

/** Brings everyone from the channel's teams back into it. */
export async function regroup(
  api: ApiClient,
  channel: Channel,
  nameOf: (id: string) => string,
): Promise<void> {
  try {
    const result = await api.regroupChannel(channel.id);
    const offline = result.offline ?? [];
    toast(
      `Все снова в «${channel.name}»` +
        (result.invited.length > 0
          ? `, позвали ещё ${result.invited.length}`
          : "") +
        (offline.length > 0
          ? `. ${offlineNotCalledText(offline, nameOf)}`
          : ""),
      { kind: "success" },
    );
  } catch (error) {
    toast(failureText(error, "Не получилось собрать обратно"), {
      kind: "error",
    });
  }
}

export interface TeamItemsContext {
  detail: Pick<CommunityDetail, "channels">;
  perms: number;
  /** How many people would be split in that channel. */
  peopleCount: (channel: Channel) => number;
  openSplit: (channel: Channel) => void;
  regroup: (channel: Channel) => void;
}

/** The channel menu's team rows: split a room, or bring its teams back. */
export function teamItems(ctx: TeamItemsContext, channel: Channel): MenuItem[] {
  if (!hasPermission(ctx.perms, "split_teams")) return [];
  const parent = parentOf(ctx.detail, channel);
  if (parent)
    return [
      {
        label: `Собрать обратно в «${parent.name}»`,
        icon: "teams",
        onSelect: () => ctx.regroup(parent),
      },
    ];
  if (channel.temporary) return [];
  const items: MenuItem[] = [];
  if (ctx.peopleCount(channel) >= 2)
    items.push({
      label: "Разделить на команды…",
      icon: "teams",
      onSelect: () => ctx.openSplit(channel),
    });
  if (teamChannelsOf(ctx.detail, channel).length > 0)
    items.push({
      label: "Собрать команды обратно",
      icon: "teams",
      onSelect: () => ctx.regroup(channel),
    });
  return items;
}
