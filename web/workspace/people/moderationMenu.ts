import type { MenuItem } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import {
  effectivePermissions,
  hasPermission,
  outranks,
} from "../../core/permissions";
import type {
  Channel,
  CommunityDetail,
  Member,
} from "../../core/records/communities";
import { isChannelFull } from "../channelMap/userLimit";

/** Whether the user may mute or move that member: a right to, and a rank above theirs. */
export function canModerateVoice(
  detail: CommunityDetail,
  me: Member | null,
  member: Member | null | undefined,
): boolean {
  if (!member || !me || member.user.id === me.user.id) return false;
  const perms = effectivePermissions(detail, me);
  return (
    (hasPermission(perms, "mute_members") ||
      hasPermission(perms, "move_members")) &&
    outranks(detail, me, member)
  );
}

/**
 * A moderator's items for someone in voice: mute or unmute for everyone, move to another
 * voice channel, disconnect. The socket's voice events show the outcome; failures go to
 * the workspace's error banner.
 */
export function moderationMenuItems(
  api: ApiClient,
  ws: { detail: CommunityDetail | null; reportError: (error: unknown) => void },
  me: Member | null,
  member: Member,
  channels: readonly Channel[],
  currentChannelId: string | null,
): MenuItem[] {
  const detail = ws.detail;
  if (!detail) return [];
  const perms = effectivePermissions(detail, me);
  const send = (action: string, channelId: string | null = null) =>
    void api
      .moderateVoice(detail.community.id, member.user.id, action, channelId)
      .catch(ws.reportError);
  const items: MenuItem[] = [{ type: "label", label: "Модерация" }];
  const canMute = hasPermission(perms, "mute_members");
  if (canMute)
    items.push(
      member.voice_muted
        ? {
            label: "Вернуть голос",
            icon: "mic",
            onSelect: () => send("unmute"),
          }
        : {
            label: "Заглушить для всех",
            icon: "micOff",
            onSelect: () => send("mute"),
          },
    );
  const targets = channels.filter(
    (c) => c.kind === "voice" && c.id !== currentChannelId,
  );
  if (hasPermission(perms, "move_members") && targets.length > 0)
    items.push({
      type: "submenu",
      label: "Перенести",
      icon: "speaker",
      items: targets.map((channel) => {
        const full = isChannelFull(channel);
        return {
          label: full ? `${channel.name} · мест нет` : channel.name,
          disabled: full,
          onSelect: () => send("move", channel.id),
        };
      }),
    });
  if (canMute)
    items.push({
      label: "Отключить от голоса",
      icon: "hangUp",
      danger: true,
      onSelect: () => send("disconnect"),
    });
  return items;
}
