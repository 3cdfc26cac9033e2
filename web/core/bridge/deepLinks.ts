import {
  invokeShell,
  isDesktop,
  listenShell,
  noListener,
  type Unlisten,
} from "./shell";

function texts(value: unknown): string[] {
  return Array.isArray(value)
    ? value.filter((item): item is string => typeof item === "string")
    : [];
}

/** The links the program was started with; none when the shell cannot say. */
export async function launchDeepLinks(): Promise<string[]> {
  if (!isDesktop) return [];
  try {
    return texts(await invokeShell("launch_deep_links"));
  } catch {
    return [];
  }
}

export function onDeepLink(fn: (links: string[]) => void): Promise<Unlisten> {
  if (!isDesktop) return noListener();
  return listenShell<unknown>("deep-link", (payload) => fn(texts(payload)));
}
