import type { Channel, CommunityDetail } from "../core/records/communities";

interface LastVoiceArgs {
  /** The voice channel the user is in, or null. */
  voiceChannelId: string | null;
  /** The navigation's memory of the last voice channel of this page's life. */
  lastVoiceChannelId: string | null;
  detail: Pick<CommunityDetail, "channels"> | null;
  /** A rejoin offer stands; it already shows the way back. */
  rejoinOffered: boolean;
}

/**
 * The voice channel the user was last in, offered as the way back while the user is out of
 * voice: only one still in the open community that the user may enter.
 */
export function lastVoiceChannel({
  voiceChannelId,
  lastVoiceChannelId,
  detail,
  rejoinOffered,
}: LastVoiceArgs): Channel | null {
  if (voiceChannelId !== null || rejoinOffered || lastVoiceChannelId === null)
    return null;
  return (
    detail?.channels.find(
      (c) =>
        c.id === lastVoiceChannelId &&
        c.kind === "voice" &&
        c.my_access !== "view",
    ) ?? null
  );
}
