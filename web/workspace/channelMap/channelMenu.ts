import type { MenuItem } from "../../kit";
import type { Channel } from "../../core/records/communities";
import { hasNoAccess } from "./channelTexts";
import { isChannelFull } from "./userLimit";

/** What the menu of one channel may do; an absent action hides its row. */
export interface ChannelMenuActions {
  toggleListen?: () => void;
  activate: () => void;
  openText: () => void;
  /** Present when the user may whisper; `active` when this channel is the target. */
  whisper?: { active: boolean; keyHint: string | null; toggle: () => void };
  call?: () => void;
  joinQueue?: () => void;
  copyLink: () => void;
  invite?: () => void;
  rename?: () => void;
  access?: () => void;
  limit?: () => void;
  toggleCommand?: () => void;
  remove?: () => void;
  /** Splitting the channel into teams and bringing them back. */
  teamItems?: MenuItem[];
}

export interface ChannelMenuState {
  own: boolean;
  listened: boolean;
  /** The queue already waits for this channel. */
  queued: boolean;
}

const isRegular = (c: Channel) => !c.temporary && c.parent_id === null;

/** The context menu of a channel, rows in their fixed order. */
export function channelMenuItems(
  channel: Channel,
  state: ChannelMenuState,
  actions: ChannelMenuActions,
): MenuItem[] {
  const voice = channel.kind === "voice";
  const open = !hasNoAccess(channel);
  const items: MenuItem[] = [{ type: "label", label: channel.name }];
  const add = (when: unknown, item: MenuItem) => {
    if (when) items.push(item);
  };
  add(!open, {
    label: "Нет доступа, канал только виден",
    icon: "lock",
    disabled: true,
    onSelect: () => {},
  });
  add(voice && channel.command && open && actions.toggleListen, {
    label: state.listened ? "Перестать слушать" : "Слушать командирский",
    icon: "command",
    onSelect: () => actions.toggleListen?.(),
  });
  add(voice && !channel.command && open, {
    label: state.own ? "Открыть канал" : "Войти в канал",
    icon: "logIn",
    onSelect: actions.activate,
  });
  add(!voice && open, {
    label: "Открыть чат",
    icon: "hash",
    onSelect: actions.openText,
  });
  const whisper = actions.whisper;
  add(voice && !state.own && whisper, {
    label:
      (whisper?.active ? "Не шептать сюда" : "Шептать сюда") +
      (whisper?.keyHint ? ` (${whisper.keyHint})` : ""),
    icon: "whisper",
    onSelect: () => whisper?.toggle(),
  });
  add(voice && !channel.command && open && actions.call, {
    label: "Объявить сбор…",
    icon: "users",
    onSelect: () => actions.call?.(),
  });
  add(
    actions.joinQueue &&
      open &&
      !state.own &&
      isChannelFull(channel) &&
      !state.queued,
    {
      label: "Встать в очередь",
      icon: "clock",
      onSelect: () => actions.joinQueue?.(),
    },
  );
  items.push({
    label: "Скопировать ссылку на канал",
    icon: "link",
    onSelect: actions.copyLink,
  });
  if (voice) items.push(...(actions.teamItems ?? []));
  add(actions.invite, {
    label: voice ? "Пригласить в канал…" : "Пригласить в сообщество…",
    icon: "userPlus",
    onSelect: () => actions.invite?.(),
  });
  if (actions.rename) {
    items.push(
      { type: "separator" },
      { label: "Переименовать…", icon: "pencil", onSelect: actions.rename },
    );
  }
  add(actions.access && isRegular(channel), {
    label: "Доступ…",
    icon: "lock",
    onSelect: () => actions.access?.(),
  });
  add(actions.limit && voice && isRegular(channel) && !channel.command, {
    label: "Лимит людей…",
    icon: "users",
    onSelect: () => actions.limit?.(),
  });
  add(actions.toggleCommand && voice && isRegular(channel), {
    label: channel.command ? "Сделать обычным" : "Сделать командирским",
    icon: "command",
    onSelect: () => actions.toggleCommand?.(),
  });
  add(actions.remove, {
    label: "Удалить канал",
    icon: "trash",
    danger: true,
    onSelect: () => actions.remove?.(),
  });
  return items;
}
