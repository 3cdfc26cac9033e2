import { collectApiBases } from "../api/bases";
import { CLIENT_VERSION } from "../api/version";
import {
  clearRunningMarker,
  rewriteRunningMarker,
} from "../journal/runningMarker";
import { invokeShell, isDesktop, listenShell } from "./shell";

export interface UpdateInfo {
  version: string;
  current_version: string;
  notes: string | null;
}

export interface UpdateProgress {
  downloaded: number;
  total: number | null;
}

export type UpdateChannel = "store" | "self" | "web";

export async function checkUpdate(base: string): Promise<UpdateInfo | null> {
  if (!isDesktop || !base) return null;
  return invokeShell<UpdateInfo | null>("check_update", {
    apiBases: collectApiBases(base),
  });
}

export async function updateChannel(): Promise<UpdateChannel> {
  if (!isDesktop) return "web";
  try {
    return (await invokeShell<unknown>("update_channel")) === "store"
      ? "store"
      : "self";
  } catch {
    return "self";
  }
}

export async function openStorePage(): Promise<void> {
  await invokeShell("open_store_page");
}

export async function downloadUpdate(
  onProgress: (downloaded: number, total: number | null) => void,
): Promise<void> {
  const stop = await listenShell<UpdateProgress>("update-progress", (p) =>
    onProgress(p.downloaded, p.total),
  );
  try {
    await invokeShell("download_update");
  } finally {
    stop();
  }
}

/** A failed install must not pass for a clean exit at the next start. */
export async function applyUpdate(): Promise<void> {
  clearRunningMarker();
  try {
    await invokeShell("apply_update");
  } catch (error) {
    rewriteRunningMarker(CLIENT_VERSION);
    throw error;
  }
}
