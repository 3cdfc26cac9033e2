import { useEffect } from "react";
import type { Channel } from "../records/communities";
import { saveLastVoice } from "./lastVoice";

/**
 * Remembers the voice channel once the media connection is up: a join that fails (the
 * server unreachable, the room refused) leaves the last one that worked.
 */
export function useRememberLastVoice(
  userId: string,
  channel: Channel | null,
  connected: boolean,
): void {
  const id = channel?.id ?? null;
  const communityId = channel?.community_id ?? "";
  const name = channel?.name ?? "";
  useEffect(() => {
    if (!connected || id === null) return;
    saveLastVoice({
      userId,
      communityId,
      channelId: id,
      channelName: name,
    });
  }, [userId, connected, id, communityId, name]);
}
