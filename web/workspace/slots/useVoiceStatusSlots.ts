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
  const moderationStrip = useModerationStrip(myMember, base.ownVoiceChannelId);
  const restrictions = voiceRestrictions(
    myMember,
    (detail?.channels.find((c) => c.id === voiceChannel?.id) ?? voiceChannel)
      ?.my_access,
  );
  const voiceServer = useWorkspaceVoiceServer({
    api,
    channelId: base.ownVoiceChannelId,
    connected: voice.state.connectionState === "connected",
    participants: voice.state.participants,
  });
  return { connection, moderationStrip, restrictions, voiceServer };
}
