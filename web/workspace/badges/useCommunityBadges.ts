import { useEffect, useState } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import type { Badge } from "../../core/records/users";

/**
 * The community's badges while the user may manage them: emptied when the community changes,
 * loaded again, and a late answer for a community no longer shown is dropped.
 */
export function useCommunityBadges(
  api: ApiClient,
  communityId: string | null,
  canManage: boolean,
) {
  const [state, setState] = useState<{ of: string | null; list: Badge[] }>({
    of: null,
    list: [],
  });
  useEffect(() => {
    setState({ of: communityId, list: [] });
    if (!communityId || !canManage) return;
    let current = true;
    api.communityBadges(communityId).then(
      (list) => {
        if (current) setState({ of: communityId, list });
      },
      // Without the list the badge rows stay hidden; nothing else depends on it.
      () => {},
    );
    return () => {
      current = false;
    };
  }, [api, communityId, canManage]);
  const badges = state.of === communityId ? state.list : [];
  const setBadges = (list: Badge[]) => setState({ of: communityId, list });
  return { badges, setBadges };
}
