import type { ComponentType } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import type { Channel } from "../../core/records/communities";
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

interface ChannelDialogProps {
  api: ApiClient;
  channel: Channel;
  onClose: () => void;
  onError: (error: unknown) => void;
}

/** A dialog about one channel that reports its failures to the workspace's banner. */
function aboutChannel(Dialog: ComponentType<ChannelDialogProps>) {
  return function ChannelHost({ dialog }: { dialog: { channel: Channel } }) {
    const { api, ws, closeDialog } = useWorkspace();
    return (
      <Dialog
        api={api}
        channel={dialog.channel}
        onClose={closeDialog}
        onError={ws.reportError}
      />
    );
  };
}

export const RenameHost = aboutChannel(RenameChannelDialog);
export const DeleteHost = aboutChannel(DeleteChannelConfirm);
export const LimitHost = aboutChannel(UserLimitDialog);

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
