import { useConnectionStrip } from "../strips/useConnectionStrip";
import { useModerationStrip } from "../strips/useModerationStrip";
import { voiceRestrictions } from "../strips/voiceRestrictions";
import { useWorkspaceVoiceServer } from "../voiceServer/useWorkspaceVoiceServer";
import type { WorkspaceBase } from "../workspaceBase";

/** How the user's link and voice stand: the connection and moderation strips, the server. */
export function useVoiceStatusSlots(base: WorkspaceBase) {
  const { api, ws, voice, inVoice, voiceChannel, detail, myMember } = base;
  const connection = useConnectionStrip({
    connected: ws.connected,
    communitiesKnown: ws.communities !== null,
    inVoice,
    voiceState: voice.state.connectionState,
  });
  // The member record on hand is that of the community on screen: it speaks of the voice
  // channel only while that is the channel's own community.
  const voiceCommunityShown =
    detail !== null && detail.community.id === voiceChannel?.community_id;
  const moderationStrip = useModerationStrip(
    myMember,
    voiceCommunityShown ? base.ownVoiceChannelId : null,
  );
  const restrictions = voiceRestrictions(
    voiceCommunityShown ? myMember : null,
    (detail?.channels.find((c) => c.id === voiceChannel?.id) ?? voiceChannel)
      ?.my_access,
  );
  const voiceServer = useWorkspaceVoiceServer({
    api,
    channelId: base.ownVoiceChannelId,
    connected: voice.state.connectionState === "connected",
    ownFigures: voice.figures.own,
  });
  return { connection, moderationStrip, restrictions, voiceServer };
}
