import { SettingsDialog } from "../../social/settings/SettingsDialog";
import { CommunityDialog } from "../CommunityDialog";
import { InviteDialog } from "../InviteDialog";
import { LeaveCommunityConfirm } from "../LeaveCommunityConfirm";
import { LogoutConfirm } from "../LogoutConfirm";
import { useWorkspace } from "../workspaceContext";
import type { DialogOf } from "../workspaceTypes";

export function SettingsHost({ dialog }: { dialog: DialogOf<"settings"> }) {
  const w = useWorkspace();
  return (
    <SettingsDialog
      api={w.api}
      me={w.me}
      onMe={w.onMe}
      voice={w.voice}
      social={w.social}
      initialTab={dialog.tab}
      onUnblock={w.socialActions.unblock}
      onLogout={() => w.openDialog({ name: "logout" })}
      onClose={w.closeDialog}
    />
  );
}

export function LogoutHost() {
  const { me, closeDialog, onLogout } = useWorkspace();
  return (
    <LogoutConfirm
      guest={me.is_guest}
      onCancel={closeDialog}
      onConfirm={() => {
        closeDialog();
        onLogout();
      }}
    />
  );
}

/** Creating or joining a community, which then opens. */
export function CommunityHost() {
  const { api, me, ws, go, closeDialog } = useWorkspace();
  return (
    <CommunityDialog
      api={api}
      me={me}
      onClose={closeDialog}
      onDone={(id) => {
        closeDialog();
        go({ type: "leaveHome" });
        void ws.refreshAndSelect(id);
      }}
    />
  );
}

export function InviteHost({ dialog }: { dialog: DialogOf<"invite"> }) {
  const { api, detail, closeDialog } = useWorkspace();
  return (
    detail && (
      <InviteDialog
        api={api}
        communityId={detail.community.id}
        channel={dialog.channel}
        onClose={closeDialog}
      />
    )
  );
}

export function LeaveHost() {
  const w = useWorkspace();
  const { detail } = w;
  return (
    detail && (
      <LeaveCommunityConfirm
        api={w.api}
        ws={w.ws}
        community={detail.community}
        meId={w.me.id}
        inVoiceHere={
          w.inVoice && w.voiceChannel?.community_id === detail.community.id
        }
        onLeaveVoice={w.onLeaveVoice}
        onClose={w.closeDialog}
      />
    )
  );
}
