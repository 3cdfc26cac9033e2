import { useCallback } from "react";
import type { Member } from "../../core/records/communities";
import { MembersPanel } from "../MembersPanel";
import { useWorkspace } from "../workspaceContext";

/**
 * The members panel, wired to the workspace with handlers that keep their identity, so the
 * panel renders when its community, the user or the selection changed and not for a call's
 * speaking, statistics or any other render of the workspace.
 */
export function WorkspaceMembers() {
  const w = useWorkspace();
  const { openDialog, setMembersHidden } = w;
  const onHide = useCallback(() => setMembersHidden(true), [setMembersHidden]);
  const onTimeout = useCallback(
    (member: Member) => openDialog({ name: "timeout", member }),
    [openDialog],
  );
  const onBan = useCallback(
    (member: Member) => openDialog({ name: "ban", member }),
    [openDialog],
  );
  return (
    <MembersPanel
      api={w.api}
      detail={w.detail}
      reportError={w.ws.reportError}
      me={w.me}
      onHide={onHide}
      onTimeout={onTimeout}
      onBan={onBan}
      selection={w.workspacePeople.selection}
      onOpenProfile={w.profiles.openById}
    />
  );
}
