import { useCallback, useEffect, useState } from "react";
import type { ApiClient } from "../api/apiClient";
import type { Community } from "../records/communities";

/** The user's communities, fetched on demand; the realtime state replaces this later. */
export function useCommunityList(api: ApiClient) {
  const [list, setList] = useState<Community[]>([]);
  const [loaded, setLoaded] = useState(false);

  const refresh = useCallback(async () => {
    try {
      setList(await api.communities());
    } finally {
      setLoaded(true);
    }
  }, [api]);

  useEffect(() => {
    refresh().catch(() => {});
  }, [refresh]);

  return { list, loaded, refresh };
}
