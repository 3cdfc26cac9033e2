import type { MenuItem } from "../../kit";
import type { Channel, Role } from "../../core/records/communities";
import type { WhisperTarget } from "../side";

interface WhisperMenuInput {
  roles: readonly Role[];
  channels: readonly Channel[];
  /** The user's own voice channel: whispering into it would be plain talking. */
  ownChannelId: string | null;
  target: WhisperTarget | null;
  /** The whisper key as the user reads it, or null when none is bound. */
  keyLabel: string | null;
  onTarget: (target: WhisperTarget | null) => void;
  onAssignKey: () => void;
}

/** The whisper menu: whom the whisper key talks to, and the way to bind that key. */
export function whisperItems({
  roles,
  channels,
  ownChannelId,
  target,
  keyLabel,
  onTarget,
  onAssignKey,
}: WhisperMenuInput): MenuItem[] {
  const chosen = (kind: WhisperTarget["kind"], id: string) =>
    target?.kind === kind && target.id === id;
  const items: MenuItem[] = [
    {
      type: "label",
      label: keyLabel
        ? `Шептать по клавише ${keyLabel}`
        : "Шёпот: клавиша не назначена",
    },
  ];
  for (const role of roles) {
    if (role.system !== null) continue;
    items.push({
      label: `Всем с ролью «${role.name}»`,
      icon: "shield",
      checked: chosen("role", role.id),
      onSelect: () => onTarget({ kind: "role", id: role.id, name: role.name }),
    });
  }
  for (const channel of channels) {
    if (channel.kind !== "voice" || channel.id === ownChannelId) continue;
    if (channel.my_access === "view") continue;
    items.push({
      label: `В канал «${channel.name}»`,
      icon: channel.command ? "command" : "speaker",
      checked: chosen("channel", channel.id),
      onSelect: () =>
        onTarget({ kind: "channel", id: channel.id, name: channel.name }),
    });
  }
  if (target)
    items.push({
      label: "Не шептать",
      icon: "close",
      onSelect: () => onTarget(null),
    });
  if (!keyLabel)
    items.push({
      label: "Назначить клавишу…",
      icon: "keyboard",
      onSelect: onAssignKey,
    });
  return items;
}

/** Whom the whisper goes to, as the dock's tip says it after «Шёпот». */
export function whisperToText(target: WhisperTarget | null): string | null {
  if (!target) return null;
  return target.kind === "role"
    ? `всем с ролью «${target.name}»`
    : `в «${target.name}»`;
}
