import { plural } from "../../kit";
import {
  channelPermissions,
  hasPermission,
  type PermissionKey,
} from "../../core/permissions";
import type { Channel, CommunityDetail } from "../../core/records/communities";
import type { ChannelAccessRule } from "../../core/records/workspace";

// How many members a channel's rules let see it, enter it and talk in it, as the access
// dialog shows while the rules are being changed.

export interface Reach {
  see: number;
  enter: number;
  talk: number;
}

const rightsFor = (
  kind: Channel["kind"],
): [enter: PermissionKey, talk: PermissionKey] =>
  kind === "voice" ? ["connect", "speak"] : ["read_messages", "send_messages"];

export function accessReach(
  detail: Pick<CommunityDetail, "community" | "roles" | "members">,
  kind: Channel["kind"],
  rules: readonly ChannelAccessRule[],
  now = Date.now(),
): Reach {
  const [enter, talk] = rightsFor(kind);
  const reach = { see: 0, enter: 0, talk: 0 };
  for (const member of detail.members ?? []) {
    const mask = channelPermissions(detail, member, rules, now);
    if (!hasPermission(mask, "view_channel")) continue;
    reach.see += 1;
    if (!hasPermission(mask, enter)) continue;
    reach.enter += 1;
    if (hasPermission(mask, talk)) reach.talk += 1;
  }
  return reach;
}

/** The reach line under the rules. */
export function reachText(
  kind: Channel["kind"],
  ruleCount: number,
  total: number,
  reach: Reach,
): string {
  if (ruleCount === 0)
    return `Открыт всем: ${total} ${plural(total, ["участник", "участника", "участников"])}`;
  const [enter, talk] =
    kind === "voice" ? ["заходят", "говорят"] : ["читают", "пишут"];
  return `Видят ${reach.see} из ${total}, ${enter} ${reach.enter}, ${talk} ${reach.talk}`;
}
