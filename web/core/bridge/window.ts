import { isDesktop, shellWindow, type Unlisten, noListener } from "./shell";

export type WindowLabel = "main" | "overlay" | (string & {});

/** The web page behaves as the main window. */
export function windowLabel(): WindowLabel {
  return isDesktop ? shellWindow().label : "main";
}

// The window buttons have nothing to tell the user when they fail: the window simply stays.
async function quietly(operation: () => Promise<unknown>): Promise<void> {
  if (!isDesktop) return;
  try {
    await operation();
  } catch {
    // See above.
  }
}

export function minimizeWindow(): Promise<void> {
  return quietly(() => shellWindow().minimize());
}

export function toggleMaximizeWindow(): Promise<void> {
  return quietly(() => shellWindow().toggleMaximize());
}

export function closeWindow(): Promise<void> {
  return quietly(() => shellWindow().close());
}

export function requestAttention(): Promise<void> {
  return quietly(() => shellWindow().requestUserAttention("informational"));
}

export async function isWindowMaximized(): Promise<boolean> {
  if (!isDesktop) return false;
  try {
    return (await shellWindow().isMaximized()) === true;
  } catch {
    return false;
  }
}

export function onWindowResized(fn: () => void): Promise<Unlisten> {
  return isDesktop ? shellWindow().onResized(fn) : noListener();
}
