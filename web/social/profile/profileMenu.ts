import type { MenuItem } from "../../kit";
import type { Friendship } from "../friendshipOf";

export interface ProfileMenuArgs {
  handle: string | null;
  self: boolean;
  friendship: Friendship;
  blocked: boolean;
  /** Calling the person into voice; empty when there is nothing to call into. */
  callItems: MenuItem[];
  /** Absent for a guest viewer, who has no friends or blocks. */
  social: boolean;
  canComplain: boolean;
  copyHandle: () => void;
  copyLink: () => void;
  removeFriend: () => void;
  block: () => void;
  unblock: () => void;
  complain: () => void;
}

const REMOVE_LABELS: Partial<Record<Friendship, string>> = {
  friends: "Убрать из друзей",
  outgoing: "Отменить заявку",
  incoming: "Отклонить заявку",
};

/** The card's "Ещё" menu: copy items, calls, then friendship, block and complaint. */
export function profileMenuItems(args: ProfileMenuArgs): MenuItem[] {
  const copy: MenuItem[] = args.handle
    ? [
        {
          label: `Скопировать ник @${args.handle}`,
          icon: "copy",
          onSelect: args.copyHandle,
        },
        {
          label: "Скопировать ссылку на профиль",
          icon: "link",
          onSelect: args.copyLink,
        },
      ]
    : [];
  const other = !args.self;
  const calls = other ? args.callItems : [];
  const people: MenuItem[] = [];
  if (other && args.social) {
    const remove = REMOVE_LABELS[args.friendship];
    if (remove)
      people.push({
        label: remove,
        icon: args.friendship === "friends" ? "userMinus" : "close",
        onSelect: args.removeFriend,
      });
    people.push(
      args.blocked
        ? { label: "Разблокировать", icon: "ban", onSelect: args.unblock }
        : {
            label: "Заблокировать",
            icon: "ban",
            danger: true,
            onSelect: args.block,
          },
    );
    if (args.canComplain)
      people.push({
        label: "Пожаловаться",
        icon: "flag",
        danger: true,
        onSelect: args.complain,
      });
  }
  return [copy, calls, people]
    .filter((group) => group.length > 0)
    .flatMap((group, index) =>
      index === 0 ? group : [{ type: "separator" } as const, ...group],
    );
}
