import { useEffect, useState } from "react";
import type { ApiClient } from "../api/apiClient";
import { isDesktop } from "../bridge";

export interface LatestBuild {
  version: string;
  url: string;
}

/** Only the web version asks: the desktop build updates itself. */
export function useLatestBuild(client: () => ApiClient): LatestBuild | null {
  const [latest, setLatest] = useState<LatestBuild | null>(null);
  useEffect(() => {
    if (isDesktop) return;
    let live = true;
    client()
      .clientLatest()
      .then(
        (found) => {
          // The address becomes a link on the page: web addresses only.
          if (live && /^https?:\/\//i.test(found.download_url))
            setLatest({ version: found.version, url: found.download_url });
        },
        () => {},
      );
    return () => {
      live = false;
    };
  }, []);
  return latest;
}
