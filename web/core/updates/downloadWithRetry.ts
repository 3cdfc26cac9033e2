import { checkUpdate, downloadUpdate, type UpdateInfo } from "../bridge";

export interface UpdateShell {
  check: (apiBase: string) => Promise<UpdateInfo | null>;
  download: (
    onProgress: (downloaded: number, total: number | null) => void,
  ) => Promise<void>;
}

const SHELL: UpdateShell = { check: checkUpdate, download: downloadUpdate };

/**
 * Downloads the newest release. The release is asked for again first, so a withdrawn one is
 * not installed (null), and a download that fails because a newer release replaced it
 * meanwhile is retried once with that one.
 */
export async function downloadWithRetry(
  apiBase: string,
  found: UpdateInfo | null,
  onFound: (info: UpdateInfo) => void,
  onProgress: (downloaded: number, total: number | null) => void,
  shell: UpdateShell = SHELL,
): Promise<UpdateInfo | null> {
  let info = found;
  try {
    info = await shell.check(apiBase);
  } catch (error) {
    if (found === null) throw error;
  }
  if (info === null) return null;
  onFound(info);
  try {
    await shell.download(onProgress);
    return info;
  } catch (first) {
    const again = await shell.check(apiBase).catch(() => null);
    if (again === null || again.version === info.version) throw first;
    onFound(again);
    await shell.download(onProgress);
    return again;
  }
}
