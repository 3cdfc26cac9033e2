import type { JournalEvent } from "../journal/journal";
import {
  invokeShell,
  isDesktop,
  listenShell,
  noListener,
  shellVersion,
  type Unlisten,
} from "./shell";

export interface HeartbeatArgs {
  visible: boolean;
  events: JournalEvent[];
}

// These calls only decorate the page; when the shell cannot answer, the neutral value does.
async function orNeutral<T>(call: () => Promise<T>, neutral: T): Promise<T> {
  if (!isDesktop) return neutral;
  try {
    return await call();
  } catch {
    return neutral;
  }
}

export async function showNotification(
  title: string,
  body: string,
): Promise<void> {
  await orNeutral(() => invokeShell("notify", { title, body }), null);
}

export function idleSeconds(): Promise<number | null> {
  return orNeutral(async () => {
    const value = await invokeShell<unknown>("idle_seconds");
    return typeof value === "number" ? value : null;
  }, null);
}

export function appVersion(): Promise<string> {
  if (!isDesktop) return Promise.resolve("web");
  return orNeutral(shellVersion, "unknown");
}

function textOrNull(value: unknown): string | null {
  return typeof value === "string" ? value : null;
}

export function readJournal(): Promise<string | null> {
  return orNeutral(
    async () => textOrNull(await invokeShell("read_journal")),
    null,
  );
}

export function takeStartupIntent(): Promise<string | null> {
  return orNeutral(
    async () => textOrNull(await invokeShell("take_startup_intent")),
    null,
  );
}

export function onOpenFeedback(fn: () => void): Promise<Unlisten> {
  if (!isDesktop) return noListener();
  return listenShell<null>("open-feedback", () => fn());
}

/** Rejects when the shell did not take the beat, so the caller can keep the events. */
export async function sendUiHeartbeat(args: HeartbeatArgs): Promise<void> {
  if (!isDesktop) return;
  await invokeShell("ui_heartbeat", { ...args });
}
