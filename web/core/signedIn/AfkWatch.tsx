import type { ApiClient } from "../api/apiClient";
import { useAfkMover } from "../afk";
import type { Community } from "../records/communities";
import type { SignedInVoice } from "./features";
import { useSpeakingIn } from "./useSpeaking";

interface AfkWatchProps {
  api: ApiClient;
  community: Community | null;
  voiceChannelId: string | null;
  voice: SignedInVoice;
}

/**
 * The AFK move, in a component of its own: the user's own speaking keeps them from it, and
 * a change of it renders this alone, not the signed-in tree.
 */
export function AfkWatch({
  api,
  community,
  voiceChannelId,
  voice,
}: AfkWatchProps) {
  const local = voice.state.participants.find((p) => p.isLocal);
  const speaking = useSpeakingIn(
    voice.speaking,
    local?.identity ?? null,
    local?.isSpeaking ?? false,
  );
  useAfkMover(api, community, voiceChannelId, speaking);
  return null;
}
