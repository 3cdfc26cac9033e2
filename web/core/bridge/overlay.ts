import {
  emitToWindow,
  invokeShell,
  isDesktop,
  listenShell,
  noListener,
  type Unlisten,
} from "./shell";

export interface OverlayMember {
  identity: string;
  name: string;
  isSpeaking: boolean;
  micEnabled: boolean;
  deafened: boolean;
  isLocal: boolean;
}

export interface OverlayState {
  members: OverlayMember[];
  micEnabled: boolean;
  deafened: boolean;
  pttMode: boolean;
}

export type ReadyMark = "ready" | "not_ready" | "pending" | "no_answer";

export interface OverlayReadyAsk {
  title: string;
  state: "ask" | "late" | "yes" | "no";
  secondsLeft: number;
  /** Lit clock cells out of 30. */
  lit: number;
  red: boolean;
  keys: { ready: string | null; notReady: string | null };
}

/** Null when there is no ready check or the user is not in voice. */
export type OverlayReady = {
  ask: OverlayReadyAsk | null;
  marks: Record<string, ReadyMark>;
} | null;

export type OverlayAction =
  "ready" | "close" | "toggleMic" | "toggleDeafen" | "readyYes" | "readyNo";

export async function setOverlayVisible(show: boolean): Promise<void> {
  if (!isDesktop) return;
  await invokeShell("set_overlay", { show });
}

// Sending to a window that is not open is not an error worth showing; the next state will do.
async function sendTo(label: string, event: string, payload: unknown) {
  if (!isDesktop) return;
  try {
    await emitToWindow(label, event, payload);
  } catch {
    // See above.
  }
}

export function sendOverlayState(state: OverlayState): Promise<void> {
  return sendTo("overlay", "overlay-state", state);
}

export function sendOverlayReady(payload: OverlayReady): Promise<void> {
  return sendTo("overlay", "overlay-ready", payload);
}

export function sendOverlayAction(action: OverlayAction): Promise<void> {
  return sendTo("main", "overlay-action", action);
}

function listenIfDesktop<T>(
  event: string,
  fn: (payload: T) => void,
): Promise<Unlisten> {
  return isDesktop ? listenShell<T>(event, fn) : noListener();
}

export function onOverlayState(
  fn: (state: OverlayState) => void,
): Promise<Unlisten> {
  return listenIfDesktop("overlay-state", fn);
}

export function onOverlayReady(
  fn: (payload: OverlayReady) => void,
): Promise<Unlisten> {
  return listenIfDesktop("overlay-ready", fn);
}

export function onOverlayAction(
  fn: (action: OverlayAction) => void,
): Promise<Unlisten> {
  return listenIfDesktop("overlay-action", fn);
}
