import type { ComponentType } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import type { CommunityDetail } from "../../core/records/communities";
import { useWorkspace } from "../workspaceContext";
import type { DialogOf } from "../workspaceTypes";
import { AfkDialog } from "./AfkDialog";
import { AuditLogDialog } from "./AuditLogDialog";
import { BanDialog } from "./BanDialog";
import { BansDialog } from "./BansDialog";
import { RolesDialog } from "./RolesDialog";
import { TimeoutDialog } from "./TimeoutDialog";
import "./admin.css";

interface CommunityDialogProps {
  api: ApiClient;
  detail: CommunityDetail;
  onClose: () => void;
}

/** A dialog about the open community; without one it has nothing to show. */
function aboutCommunity(Dialog: ComponentType<CommunityDialogProps>) {
  return function CommunityAdminHost() {
    const { api, detail, closeDialog } = useWorkspace();
    return detail && <Dialog api={api} detail={detail} onClose={closeDialog} />;
  };
}

export const AfkHost = aboutCommunity(AfkDialog);
export const BansHost = aboutCommunity(BansDialog);
export const AuditHost = aboutCommunity(AuditLogDialog);

export function RolesHost() {
  const { api, detail, myMember, closeDialog } = useWorkspace();
  return (
    detail && (
      <RolesDialog
        api={api}
        detail={detail}
        me={myMember}
        onClose={closeDialog}
      />
    )
  );
}

/** A moderator's timeout or ban of a member, from the members panel. */
export function TimeoutHost({ dialog }: { dialog: DialogOf<"timeout"> }) {
  const { api, detail, closeDialog } = useWorkspace();
  return (
    detail && (
      <TimeoutDialog
        api={api}
        detail={detail}
        member={dialog.member}
        onClose={closeDialog}
      />
    )
  );
}

export function BanHost({ dialog }: { dialog: DialogOf<"ban"> }) {
  const { api, detail, closeDialog } = useWorkspace();
  return (
    detail && (
      <BanDialog
        api={api}
        detail={detail}
        member={dialog.member}
        onClose={closeDialog}
      />
    )
  );
}

export function BadgesHost() {
  const { workspacePeople, closeDialog } = useWorkspace();
  return workspacePeople.badgesDialog(closeDialog);
}
