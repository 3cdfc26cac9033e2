import type { ApiClient } from "../../core/api/apiClient";
import type { CommunityDetail, Member } from "../../core/records/communities";
import type { WorkspaceDialog } from "../workspaceTypes";
import { AfkDialog } from "./AfkDialog";
import { AuditLogDialog } from "./AuditLogDialog";
import { BanDialog } from "./BanDialog";
import { BansDialog } from "./BansDialog";
import { RolesDialog } from "./RolesDialog";
import { TimeoutDialog } from "./TimeoutDialog";
import "./admin.css";

/** A member a moderator acts on from the members panel. */
export interface Moderation {
  kind: "timeout" | "ban";
  member: Member;
}

interface AdminDialogsProps {
  api: ApiClient;
  detail: CommunityDetail;
  me: Member | null;
  dialog: WorkspaceDialog | null;
  moderation: Moderation | null;
  onClose: () => void;
  onCloseModeration: () => void;
}

/** The administration dialogs the community menu and the members panel open. */
export function AdminDialogs({
  api,
  detail,
  me,
  dialog,
  moderation,
  onClose,
  onCloseModeration,
}: AdminDialogsProps) {
  const common = { api, detail, onClose };
  return (
    <>
      {dialog === "roles" && <RolesDialog {...common} me={me} />}
      {dialog === "afk" && <AfkDialog {...common} />}
      {dialog === "bans" && <BansDialog {...common} />}
      {dialog === "audit" && <AuditLogDialog {...common} />}
      {moderation?.kind === "timeout" && (
        <TimeoutDialog
          api={api}
          detail={detail}
          member={moderation.member}
          onClose={onCloseModeration}
        />
      )}
      {moderation?.kind === "ban" && (
        <BanDialog
          api={api}
          detail={detail}
          member={moderation.member}
          onClose={onCloseModeration}
        />
      )}
    </>
  );
}

/** The community-menu rows this host opens. */
export const ADMIN_DIALOGS = ["roles", "afk", "bans", "audit"] as const;
