import {
  invokeShell,
  isDesktop,
  listenShell,
  noListener,
  type Unlisten,
} from "./shell";

export interface HotkeyEvent {
  action: string;
  pressed: boolean;
}

/** Resolves to true when the binding was stored, false when it was removed (code null). */
export function setGlobalHotkey(
  action: string,
  code: string | null,
): Promise<boolean> {
  if (!isDesktop) return Promise.resolve(false);
  return invokeShell<boolean>("set_hotkey", { action, code });
}

export function onHotkey(
  fn: (action: string, pressed: boolean) => void,
): Promise<Unlisten> {
  if (!isDesktop) return noListener();
  return listenShell<HotkeyEvent>("hotkey", (event) =>
    fn(event.action, event.pressed),
  );
}
