import { toast } from "../../kit";
import { buildWebLink } from "../../core/links/appLink";
import { hasPermission } from "../../core/permissions";
import type { Channel } from "../../core/records/communities";
import { copyToClipboard } from "../../core/results";
import type { ChannelMapProps } from "./channelMapProps";
import { channelMenuItems } from "./channelMenu";
import { hasNoAccess, textRefusal, voiceRefusal } from "./channelTexts";
import type { QueueMark } from "./VoiceCard";

interface ChannelActionsContext {
  /** The user's effective permissions in the open community. */
  perms: number;
  /** The command channel listened to, or null. */
  listenedId: string | null;
}

/** What the channel map does with a channel: enter, open, queue, and its menu's rows. */
export function channelActions(
  props: ChannelMapProps,
  { perms, listenedId }: ChannelActionsContext,
) {
  const { api, ws, voiceChannelId, onView, selection } = props;
  const canManage = hasPermission(perms, "manage_channels");
  const canQueue = hasPermission(perms, "join_queue");
  const side = props.side;
  const whisperTo = (channel: Channel) => {
    if (!side?.setWhisperTarget || !hasPermission(perms, "priority_speaker"))
      return undefined;
    const active =
      side.whisperTarget?.kind === "channel" &&
      side.whisperTarget.id === channel.id;
    return {
      active,
      keyHint: side.keyHint?.("whisper") ?? null,
      toggle: () =>
        side.setWhisperTarget?.(
          active
            ? null
            : { kind: "channel", id: channel.id, name: channel.name },
        ),
    };
  };
  const activate = (channel: Channel) => {
    if (hasNoAccess(channel)) {
      toast(voiceRefusal(channel), { kind: "info" });
    } else if (channel.command) {
      if (!props.side) return;
      if (listenedId === channel.id) void props.side.stopCommand();
      else props.side.listenCommand(channel);
    } else if (channel.id === voiceChannelId) {
      onView({ kind: "voice" });
    } else {
      props.onJoinVoice(channel);
    }
  };
  const showRoom = (channel: Channel) => {
    if (channel.id === voiceChannelId) onView({ kind: "voice" });
  };
  const openText = (channel: Channel) => {
    if (hasNoAccess(channel)) {
      toast(textRefusal(channel), { kind: "info" });
      return;
    }
    ws.openTextChannel(channel.id);
    onView({ kind: "text" });
  };
  const queueMark = (channel: Channel): QueueMark => {
    if (props.queue?.channelId === channel.id)
      return { queued: true, ahead: props.queue.ahead ?? null };
    if (!canQueue || !props.queue) return "closed";
    const queue = props.queue;
    return { join: () => queue.join(channel) };
  };
  const toggleCommand = async (channel: Channel) => {
    try {
      await api.updateChannel(channel.id, { command: !channel.command });
      toast(
        channel.command
          ? `«${channel.name}» снова обычный канал`
          : `«${channel.name}» теперь командирский: его слушают поверх своего канала`,
        { kind: "success" },
      );
    } catch (error) {
      ws.reportError(error);
    }
  };

  const menuItems = (channel: Channel) =>
    channelMenuItems(
      channel,
      {
        own: channel.id === voiceChannelId,
        listened: channel.id === listenedId,
        queued: props.queue?.channelId === channel.id,
      },
      {
        toggleListen: props.side ? () => activate(channel) : undefined,
        whisper: whisperTo(channel),
        activate: () => activate(channel),
        openText: () => openText(channel),
        call: props.onCall ? () => props.onCall?.(channel) : undefined,
        joinQueue:
          canQueue && props.queue
            ? () => props.queue?.join(channel)
            : undefined,
        copyLink: () =>
          void copyToClipboard(
            buildWebLink(api.base, { kind: "channel", id: channel.id }),
            "Ссылка на канал скопирована",
          ),
        invite: props.onInvite
          ? () =>
              channel.kind === "voice"
                ? props.onInvite?.(channel)
                : props.onInvite?.()
          : undefined,
        rename: canManage ? () => props.onRenameChannel(channel) : undefined,
        access:
          canManage && props.onAccess
            ? () => props.onAccess?.(channel)
            : undefined,
        limit: canManage ? () => props.onLimit(channel) : undefined,
        toggleCommand: canManage
          ? () => void toggleCommand(channel)
          : undefined,
        remove: canManage ? () => props.onDeleteChannel(channel) : undefined,
        teamItems:
          selection && channel.kind === "voice"
            ? selection.teamItems(channel)
            : undefined,
      },
    );

  return { activate, showRoom, openText, queueMark, menuItems };
}
