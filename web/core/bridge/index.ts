export { isDesktop, removalOf, type Unlisten } from "./shell";
export {
  closeWindow,
  isWindowMaximized,
  minimizeWindow,
  onWindowResized,
  requestAttention,
  toggleMaximizeWindow,
  windowLabel,
  type WindowLabel,
} from "./window";
export {
  CLOSE_GUARD_MS,
  installCloseHandler,
  setCloseGuard,
  type CloseGuard,
} from "./closeGuard";
export { onHotkey, setGlobalHotkey, type HotkeyEvent } from "./hotkeys";
export { launchDeepLinks, onDeepLink } from "./deepLinks";
export {
  openBlankPopup,
  openLink,
  openSteamLogin,
  openSteamProfile,
} from "./external";
export {
  appVersion,
  idleSeconds,
  onOpenFeedback,
  readJournal,
  sendUiHeartbeat,
  showNotification,
  takeStartupIntent,
  type HeartbeatArgs,
} from "./system";
export { saveDiagnostics } from "./diagnostics";
export {
  applyUpdate,
  checkUpdate,
  downloadUpdate,
  openStorePage,
  updateChannel,
  type UpdateChannel,
  type UpdateInfo,
  type UpdateProgress,
} from "./updates";
export {
  onOverlayAction,
  onOverlayReady,
  onOverlayState,
  sendOverlayAction,
  sendOverlayReady,
  sendOverlayState,
  setOverlayVisible,
  type OverlayAction,
  type OverlayMember,
  type OverlayReady,
  type OverlayReadyAsk,
  type OverlayState,
  type ReadyMark,
} from "./overlay";
export { suppressContextMenu } from "./contextMenu";
