import { useEffect, useState } from "react";
import type { Channel, CommunityDetail } from "../core/records/communities";

interface LastVoiceArgs {
  /** The voice channel the user is in, or null. */
  voiceChannelId: string | null;
  detail: Pick<CommunityDetail, "channels"> | null;
  /** A rejoin offer stands; it already shows the way back. */
  rejoinOffered: boolean;
}

/**
 * The voice channel the user was last in during this page's life, offered as the way back
 * while the user is out of voice: only one still in the open community that the user may
 * enter.
 */
export function useLastVoiceChannel({
  voiceChannelId,
  detail,
  rejoinOffered,
}: LastVoiceArgs): Channel | null {
  const [lastId, setLastId] = useState<string | null>(voiceChannelId);
  useEffect(() => {
    if (voiceChannelId !== null) setLastId(voiceChannelId);
  }, [voiceChannelId]);
  if (voiceChannelId !== null || rejoinOffered || lastId === null) return null;
  return (
    detail?.channels.find(
      (c) => c.id === lastId && c.kind === "voice" && c.my_access !== "view",
    ) ?? null
  );
}
