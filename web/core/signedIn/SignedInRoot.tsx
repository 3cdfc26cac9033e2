import { useEffect } from "react";
import type { ApiClient } from "../api/apiClient";
import { setCloseGuard } from "../bridge";
import type { AppLink } from "../links/appLink";
import type { Me } from "../records/users";
import type { MeUpdate } from "../roots/useMainSession";
import { SignedInStandIn } from "./SignedInStandIn";
import { useCommunityList } from "./useCommunityList";
import { useLinkHandling } from "./useLinkHandling";

interface SignedInRootProps {
  api: ApiClient;
  me: Me;
  onMe: (value: MeUpdate) => void;
  onLogout: () => void;
  searchOpen: boolean;
  onSearchClose: () => void;
  link: AppLink | null;
  onLinkHandled: () => void;
}

// Lives for one account. The realtime state, the voice engine with its side voice and
// queue, and the workspace come later; until then a plain community list stands in for the
// realtime state and a small view for the workspace.
export function SignedInRoot({
  api,
  me,
  onLogout,
  link,
  onLinkHandled,
}: SignedInRootProps) {
  const communities = useCommunityList(api);
  const profileHandle = useLinkHandling({
    api,
    link,
    loaded: communities.loaded,
    refresh: communities.refresh,
    onLinkHandled,
  });

  // Nothing to leave yet: the guard is in place for the voice engine to hook into.
  useEffect(() => setCloseGuard(async () => {}), []);

  return (
    <SignedInStandIn
      me={me}
      communities={communities.list}
      profileHandle={profileHandle}
      onLogout={onLogout}
    />
  );
}
