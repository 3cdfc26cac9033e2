export * from "./design/designs";
export {
  applyChatWall,
  applyDesign,
  currentDesign,
  initDesign,
  readChatWall,
  readDesign,
  setChatWall,
  setDesign,
  subscribeDesign,
} from "./design/designStore";
export { useDesign } from "./design/useDesign";

export { plural, type PluralForms } from "./text/plural";
export { initials } from "./text/initials";

export { ICONS, ICON_NAMES, isIconName, type IconName } from "./icons/icons";
export { Icon } from "./icons/Icon";

export { Checkbox } from "./controls/Checkbox";
export { Switch } from "./controls/Switch";
export { ToolbarGroup, type ToolbarEntry } from "./controls/ToolbarGroup";
export { InfoTip } from "./controls/InfoTip";
export { SearchField } from "./controls/SearchField";
export { Slider } from "./controls/Slider";
export { Dialog, type DialogSize } from "./controls/Dialog";
export { DialogClose } from "./controls/DialogClose";
export { DialogActions } from "./controls/DialogActions";
export { ConfirmDialog } from "./controls/ConfirmDialog";
export { Spinner } from "./controls/Spinner";
export { PelkinDots } from "./controls/PelkinDots";
export { CountBadge } from "./controls/CountBadge";
export { VolumeRow } from "./controls/VolumeRow";
export { Segmented, type SegmentOption } from "./controls/Segmented";
export { Tabs, type TabSpec } from "./controls/Tabs";
export { TabPanel } from "./controls/TabPanel";
export { BreakableText } from "./controls/BreakableText";

export {
  EASE_OUT,
  EASE_SPRING,
  MOTION_MS,
  motionEnabled,
  movementEnabled,
  prefersReducedMotion,
  switchMotionOff,
} from "./motion/motion";
export {
  makeLeaveGhost,
  playLeaveGhost,
  useLeaveGhost,
  useLeaveGhostRef,
} from "./motion/leaveGhost";
export { LeaveGhost } from "./motion/LeaveGhost";
export { usePresentWhileLeaving } from "./motion/usePresentWhileLeaving";
export { Swap } from "./motion/Swap";
export { ToggleIcon } from "./motion/ToggleIcon";
export { SegmentPick } from "./motion/SegmentPick";
export { useFlipList } from "./motion/useFlipList";
export { useFlipGrid } from "./motion/useFlipGrid";
export { MainView } from "./motion/MainView";

export {
  AUTOSCROLL_EDGE_PX,
  AUTOSCROLL_STEP_PX,
  DRAG_THRESHOLD_PX,
  DROP_ANIMATION_MS,
  type DragPoint,
  type DragSpec,
} from "./drag/dragTypes";
export { dropTargetProps } from "./drag/dropTarget";
export { dragSourceProps } from "./drag/dragSource";
export { activeDrag, startDrag } from "./drag/startDrag";

export {
  dismissToast,
  toast,
  type Toast,
  type ToastAction,
  type ToastKind,
  type ToastOptions,
} from "./toasts/toastStore";
export { Toasts } from "./toasts/Toasts";

export {
  BESIDE_GAP,
  LIST_GAP,
  POPOVER_GAP,
  VIEWPORT_MARGIN,
  placeBeside,
  placePopover,
  type AnchorRect,
  type PopoverAlign,
  type PopoverPlacement,
  type PopoverSide,
} from "./popover/place";
export { useDismiss, type DismissReason } from "./popover/useDismiss";
export { Select, type SelectOption } from "./popover/Select";
export { Menu } from "./popover/Menu";
export {
  SUBMENU_DELAY_MS,
  type MenuAction,
  type MenuCloseReason,
  type MenuItem,
  type MenuSubmenu,
} from "./popover/menuTypes";
export { useContextMenu } from "./popover/useContextMenu";
export { MenuButton } from "./popover/MenuButton";
export {
  TOOLTIP_DELAY_MS,
  TOOLTIP_DELAY_V2_MS,
  TOOLTIP_WARM_MS,
  TooltipLayer,
} from "./tooltip/TooltipLayer";

export {
  ACTIVITY_EXPIRY,
  ACTIVITY_ICONS,
  AUTO_AWAY_MS,
  STATUS_LABELS,
  STATUS_HINTS,
  activityIcon,
  isStatus,
  type AccountStatus,
  type ActivityExpiry,
  type Presence,
  type Status,
} from "./people/statuses";
export {
  activeActivity,
  effectiveStatus,
  memberPresence,
  statusLabel,
  statusLine,
  type Activity,
  type OwnStatus,
  type PresenceRecord,
} from "./people/presence";
export { sinceText, untilText } from "./people/timeTexts";
export { accountAge } from "./people/accountAge";
export {
  PELKIN_AVATARS,
  PELKIN_LABELS,
  SYSTEM_USER_ID,
  avatarUrl,
  defaultAvatarUrl,
  fnv1a32,
  isPelkinId,
  pelkinUrl,
  type PelkinId,
} from "./people/avatarUrl";
export { StatusDot } from "./people/StatusDot";
export { Avatar } from "./people/Avatar";

export {
  BADGE_COLORS,
  BADGE_COLOR_NAMES,
  badgeColor,
  type BadgeColorName,
} from "./badges/badgeColors";
export {
  BADGE_GLYPHS,
  BADGE_ICONS,
  HEX_PATH,
  type BadgeGlyphName,
} from "./badges/badgeGlyphs";
export { SPECIAL_BADGE_ART } from "./badges/SpecialBadgeArt";
export type { BadgeRecord } from "./badges/badgeTypes";
export { BadgeGlyph } from "./badges/BadgeGlyph";
export { BadgeSource } from "./badges/BadgeSource";
export { BadgeCard } from "./badges/BadgeCard";
export { BADGE_CARD_DELAY_MS, BadgeMark } from "./badges/BadgeMark";
export { featuredBadge } from "./badges/featuredBadge";
export { CommunityContext } from "./badges/CommunityContext";

export type { LinkStep, MessageLink } from "./links/linkTypes";
export { linkAction } from "./links/linkAction";
export { openableUrl, parseLink, rememberableHost } from "./links/linkHost";
export { safeUrl } from "./links/safeUrl";
export { splitLinks, type TextSpan } from "./links/splitLinks";
export { diffStrings, type StringDiff } from "./links/diffStrings";
export { splitAroundHost, type HostParts } from "./links/splitAroundHost";
export {
  TRUSTED_HOSTS_KEY,
  trustHost,
  trustedHosts,
} from "./links/trustedHosts";
