import { checkUpdate, type UpdateInfo } from "../bridge";

/** What the settings dialog's update check tells the mounted banners. */
export interface UpdateNotice {
  found: UpdateInfo;
  install: boolean;
}

type Listener = (notice: UpdateNotice) => void;

const listeners = new Set<Listener>();

export function listenUpdateNotices(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

function notify(notice: UpdateNotice): void {
  for (const listener of [...listeners]) listener(notice);
}

/** A check the user asked for; what it finds goes to every banner as an offer. */
export async function checkForUpdatesNow(
  apiBase: string,
): Promise<UpdateInfo | null> {
  const found = await checkUpdate(apiBase);
  if (found) notify({ found, install: false });
  return found;
}

/** Has the banner download (or, once downloaded, install) this release. */
export function requestUpdateInstall(info: UpdateInfo): void {
  notify({ found: info, install: true });
}
