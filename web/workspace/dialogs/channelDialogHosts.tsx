import { ChannelAccessDialog } from "../admin/ChannelAccessDialog";
import { DeleteChannelConfirm } from "../DeleteChannelConfirm";
import { NewChannelDialog } from "../NewChannelDialog";
import { RenameChannelDialog } from "../RenameChannelDialog";
import { UserLimitDialog } from "../UserLimitDialog";
import { useWorkspace } from "../workspaceContext";
import type { DialogOf } from "../workspaceTypes";

export function NewChannelHost({ dialog }: { dialog: DialogOf<"channel"> }) {
  const { api, ws, detail, closeDialog } = useWorkspace();
  return (
    detail && (
      <NewChannelDialog
        api={api}
        communityId={detail.community.id}
        initialKind={dialog.kind}
        onClose={closeDialog}
        onError={ws.reportError}
      />
    )
  );
}

export function RenameHost({ dialog }: { dialog: DialogOf<"rename"> }) {
  const { api, ws, closeDialog } = useWorkspace();
  return (
    <RenameChannelDialog
      api={api}
      channel={dialog.channel}
      onClose={closeDialog}
      onError={ws.reportError}
    />
  );
}

export function DeleteHost({ dialog }: { dialog: DialogOf<"delete"> }) {
  const { api, ws, closeDialog } = useWorkspace();
  return (
    <DeleteChannelConfirm
      api={api}
      channel={dialog.channel}
      onClose={closeDialog}
      onError={ws.reportError}
    />
  );
}

export function AccessHost({ dialog }: { dialog: DialogOf<"access"> }) {
  const { api, detail, closeDialog } = useWorkspace();
  return (
    detail && (
      <ChannelAccessDialog
        api={api}
        detail={detail}
        channel={dialog.channel}
        onClose={closeDialog}
      />
    )
  );
}

export function LimitHost({ dialog }: { dialog: DialogOf<"limit"> }) {
  const { api, ws, closeDialog } = useWorkspace();
  return (
    <UserLimitDialog
      api={api}
      channel={dialog.channel}
      onClose={closeDialog}
      onError={ws.reportError}
    />
  );
}
