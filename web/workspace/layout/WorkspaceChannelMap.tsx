import type { Channel } from "../../core/records/communities";
import { ChannelMap } from "../channelMap/ChannelMap";
import { useWorkspace } from "../workspaceContext";
import type { WorkspaceDialog } from "../workspaceTypes";

type ChannelDialogName = Extract<WorkspaceDialog, { channel: Channel }>["name"];

/** The open community's channels, wired to the navigation and the channel dialogs. */
export function WorkspaceChannelMap() {
  const w = useWorkspace();
  const { detail, openDialog, workspacePeople } = w;
  if (!detail) return null;
  const channelDialog = (name: ChannelDialogName) => (channel: Channel) =>
    openDialog({ name, channel });
  return (
    <ChannelMap
      api={w.api}
      me={w.me}
      ws={w.ws}
      voice={w.voice}
      voiceChannelId={w.ownVoiceChannelId}
      view={w.nav.view}
      onView={(view) => w.go({ type: "view", view })}
      onJoinVoice={w.join}
      onAddChannel={(kind) => openDialog({ name: "channel", kind })}
      onInvite={
        w.canInvite ? (channel) => w.openInvite(channel ?? null) : undefined
      }
      onRenameChannel={channelDialog("rename")}
      onDeleteChannel={channelDialog("delete")}
      onLimit={channelDialog("limit")}
      onAccess={channelDialog("access")}
      queue={w.queue}
      side={w.side}
      typingIn={w.typingIn}
      chatOnScreen={w.chatOnScreen}
      selection={workspacePeople.selection}
      onParty={workspacePeople.onParty}
      onCall={w.canCall ? w.events.openCall : undefined}
    />
  );
}
