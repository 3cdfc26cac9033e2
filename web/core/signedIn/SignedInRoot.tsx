import { useCallback, useEffect } from "react";
import type { ApiClient } from "../api/apiClient";
import { setCloseGuard } from "../bridge";
import type { AppLink } from "../links/appLink";
import type { Me } from "../records/users";
import type { MeUpdate } from "../roots/useMainSession";
import { SignedInStandIn } from "./SignedInStandIn";
import { useAfkMover } from "../afk";
import { useRealtime, type VoiceAction } from "../realtime";
import { LiveGlance } from "./LiveGlance";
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

// Lives for one account. The voice engine with its side voice and queue, and the workspace
// come later; until then a small view stands in for the workspace.
export function SignedInRoot({
  api,
  me,
  onLogout,
  link,
  onLinkHandled,
}: SignedInRootProps) {
  // Moves, disconnects and invites need the voice engine, which hooks in here.
  const onVoiceAction = useCallback((_action: VoiceAction) => {}, []);
  const ws = useRealtime(api, me.id, onLogout, onVoiceAction);
  // Idle users are moved only from a voice channel: the voice engine supplies the channel,
  // its community and whether the user is speaking.
  useAfkMover(api, null, null, false);
  const { refreshCommunities } = ws;
  const refresh = useCallback(async () => {
    await refreshCommunities();
  }, [refreshCommunities]);
  const profileHandle = useLinkHandling({
    api,
    link,
    loaded: ws.communities !== null,
    refresh,
    onLinkHandled,
  });

  // Nothing to leave yet: the guard is in place for the voice engine to hook into.
  useEffect(() => setCloseGuard(async () => {}), []);

  return (
    <>
      <SignedInStandIn
        me={me}
        communities={ws.communities ?? []}
        profileHandle={profileHandle}
        onLogout={onLogout}
      />
      <LiveGlance ws={ws} />
    </>
  );
}
