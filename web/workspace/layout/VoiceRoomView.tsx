import { VoiceRoom } from "../../voice/stage/VoiceRoom";
import { ToolbarGroup } from "../../kit";
import { TopStrips } from "../TopStrips";
import { useWorkspace } from "../workspaceContext";
import { ROOM_TOOLBAR } from "./roomToolbar";

/** The user's own voice room, with the workspace's tools, menus and strips in its slots. */
export function VoiceRoomView() {
  const w = useWorkspace();
  const { voice, detail, ownVoiceChannel: channel, ready } = w;
  const { workspacePeople } = w;
  if (!channel) return null;
  const roomOnScreen = detail?.community.id === channel.community_id;
  return (
    <VoiceRoom
      voice={voice}
      channelName={channel.name}
      participants={w.stage}
      people={w.people}
      onOpenSettings={() => w.openSettings("voice")}
      overlay={w.overlay}
      overlayInDock={w.design2}
      linkDown={w.connection.linkDown}
      listenOnly={w.restrictions.listenOnly}
      // The rights on hand are those of the community on screen: an invite into the room,
      // moderation and the team split are offered only while that is the room's own.
      onInvite={
        w.canInvite && roomOnScreen ? () => w.openInvite(channel) : undefined
      }
      extraMenu={(p) => {
        const member = roomOnScreen
          ? detail?.members?.find((m) => m.user.id === p.identity)
          : undefined;
        return member ? workspacePeople.roomMenu(member) : [];
      }}
      eventLine={w.events.roomLine}
      tools={<ToolbarGroup entries={ROOM_TOOLBAR} group="start" />}
      end={<ToolbarGroup entries={ROOM_TOOLBAR} group="end" />}
      readyStrip={<TopStrips className="ready-slot">{ready.strip}</TopStrips>}
    />
  );
}
