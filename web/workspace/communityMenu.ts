import type { IconName, MenuItem } from "../kit";
import { hasPermission, type PermissionKey } from "../core/permissions";
import type { PlainDialogName } from "./workspaceTypes";

interface MenuEntry {
  label: string;
  icon: IconName;
  anyOf: readonly PermissionKey[];
  dialog: PlainDialogName;
}

const ADMIN_ENTRIES: readonly MenuEntry[] = [
  {
    label: "Роли…",
    icon: "shield",
    anyOf: ["manage_roles", "assign_roles"],
    dialog: "roles",
  },
  {
    label: "Бейджи сообщества…",
    icon: "star",
    anyOf: ["manage_badges"],
    dialog: "badges",
  },
  {
    label: "Канал AFK…",
    icon: "coffee",
    anyOf: ["manage_channels"],
    dialog: "afk",
  },
  {
    label: "Журнал действий…",
    icon: "history",
    anyOf: ["view_audit_log"],
    dialog: "audit",
  },
  { label: "Баны…", icon: "ban", anyOf: ["ban_members"], dialog: "bans" },
];

/** Openers of the dialogs the workspace can show; a row without one is left out. */
export type DialogOpeners = Partial<Record<PlainDialogName, () => void>>;

/**
 * The community menu: only what the user's rights allow and the workspace can open,
 * leaving for anyone but the owner.
 */
export function communityMenuItems(
  perms: number,
  canLeave: boolean,
  openers: DialogOpeners,
): MenuItem[] {
  const items: MenuItem[] = ADMIN_ENTRIES.flatMap((entry) => {
    const open = openers[entry.dialog];
    return open && entry.anyOf.some((key) => hasPermission(perms, key))
      ? [{ label: entry.label, icon: entry.icon, onSelect: open }]
      : [];
  });
  const leave = openers.leave;
  if (canLeave && leave)
    items.push({
      label: "Покинуть сообщество…",
      icon: "logOut",
      danger: true,
      onSelect: leave,
    });
  return items;
}
