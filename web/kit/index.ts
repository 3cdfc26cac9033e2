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
export { InfoTip } from "./controls/InfoTip";
export { SearchField } from "./controls/SearchField";
export { Slider } from "./controls/Slider";
export { Dialog, type DialogSize } from "./controls/Dialog";
export { DialogClose } from "./controls/DialogClose";
export { ConfirmDialog } from "./controls/ConfirmDialog";
export { Spinner } from "./controls/Spinner";
export { PelkinDots } from "./controls/PelkinDots";
export { CountBadge } from "./controls/CountBadge";
export { VolumeRow } from "./controls/VolumeRow";
export { Tabs, type TabSpec } from "./controls/Tabs";
export { TabPanel } from "./controls/TabPanel";
export { BreakableText } from "./controls/BreakableText";

export {
  EASE_OUT,
  EASE_SPRING,
  MOTION_MS,
  motionEnabled,
  prefersReducedMotion,
} from "./motion/motion";
export {
  makeLeaveGhost,
  playLeaveGhost,
  useLeaveGhost,
  useLeaveGhostRef,
} from "./motion/leaveGhost";
export { LeaveGhost } from "./motion/LeaveGhost";
export { Swap } from "./motion/Swap";
export { ToggleIcon } from "./motion/ToggleIcon";
export { SegmentPick } from "./motion/SegmentPick";

export {
  dismissToast,
  toast,
  type Toast,
  type ToastAction,
  type ToastKind,
  type ToastOptions,
} from "./toasts/toastStore";
export { Toasts } from "./toasts/Toasts";
