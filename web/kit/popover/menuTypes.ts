import type { ReactNode } from "react";
import type { IconName } from "../icons/icons";
import type { DismissReason } from "./useDismiss";

export interface MenuAction {
  type?: undefined;
  label: string;
  icon?: IconName;
  disabled?: boolean;
  /** Present only for radio-like items. */
  checked?: boolean;
  danger?: boolean;
  onSelect: () => void;
}

export interface MenuSubmenu {
  type: "submenu";
  label: string;
  icon?: IconName;
  disabled?: boolean;
  items: readonly MenuItem[];
}

export type MenuItem =
  | MenuAction
  | MenuSubmenu
  | { type: "separator" }
  | { type: "label"; label: string }
  | { type: "custom"; node: ReactNode; key: string };

export type MenuCloseReason = DismissReason | "tab" | "select";

export const SUBMENU_DELAY_MS = 180;
