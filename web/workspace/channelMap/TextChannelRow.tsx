import type { MouseEvent } from "react";
import { CountBadge, Icon } from "../../kit";
import type { Channel } from "../../core/records/communities";
import { hasNoAccess } from "./channelTexts";
import { LockMark } from "./VoiceCard";

interface TextChannelRowProps {
  channel: Channel;
  active: boolean;
  unread: boolean;
  mentions: number;
  /** Who types there, as one sentence; null when nobody does or the chat is on screen. */
  typing: string | null;
  onOpen: () => void;
  onMenu: (event: MouseEvent) => void;
}

export function TextChannelRow({
  channel,
  active,
  unread,
  mentions,
  typing,
  onOpen,
  onMenu,
}: TextChannelRowProps) {
  const classes = ["text-channel"];
  if (active) classes.push("is-active");
  if (unread) classes.push("is-unread");
  if (hasNoAccess(channel)) classes.push("is-locked");
  return (
    <li data-flip-key={channel.id}>
      <button
        type="button"
        className={classes.join(" ")}
        aria-current={active ? "true" : undefined}
        data-channel-id={channel.id}
        onClick={onOpen}
        onContextMenu={onMenu}
      >
        <Icon name="hash" size={16} />
        <span className="text-channel-name">{channel.name}</span>
        {channel.restricted && <LockMark channel={channel} />}
        {typing && (
          <span
            className="typing-dots text-channel-typing"
            role="img"
            aria-label={typing}
            data-tip={typing}
          >
            <i />
            <i />
            <i />
          </span>
        )}
        <CountBadge count={mentions} label="упоминаний" />
      </button>
    </li>
  );
}
