import type { ToolbarEntry } from "../../kit";
import { VoiceServerButton } from "../../voice/serverDialog";
import { useWorkspace } from "../workspaceContext";

/** Before the room's own controls, or after them. */
export type RoomToolGroup = "start" | "end";

// The team split works with the rights of the community on screen, so it is offered only
// while that community is the room's own.
function TeamTools() {
  const { workspacePeople, detail, ownVoiceChannel } = useWorkspace();
  const roomOnScreen = detail?.community.id === ownVoiceChannel?.community_id;
  return roomOnScreen ? workspacePeople.roomTools : null;
}

function ReadyCheckStart() {
  return useWorkspace().ready.start;
}

function VoiceServer() {
  const { api, ownVoiceChannel, voice } = useWorkspace();
  if (!ownVoiceChannel) return null;
  return (
    <VoiceServerButton
      api={api}
      channelId={ownVoiceChannel.id}
      ownFigures={voice.figures.own}
    />
  );
}

function MembersShow() {
  return useWorkspace().showButton;
}

/** The voice room header's controls that the workspace's features bring, in order. */
export const ROOM_TOOLBAR = [
  { key: "teams", Content: TeamTools, group: "start" },
  { key: "readyCheck", Content: ReadyCheckStart, group: "start" },
  { key: "voiceServer", Content: VoiceServer, group: "end" },
  { key: "members", Content: MembersShow, group: "end" },
] satisfies readonly ToolbarEntry<RoomToolGroup>[];
