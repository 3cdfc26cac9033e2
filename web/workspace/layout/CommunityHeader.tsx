import { setLayoutPrefs } from "../../core/chrome/layoutStore";
import { isCommunityOwner } from "../../core/permissions";
import { communityMenuItems } from "../communityMenu";
import { SidebarHeader } from "../SidebarHeader";
import { useWorkspace } from "../workspaceContext";
import type { PlainDialogName } from "../workspaceTypes";

/** The community menu's rows, each a dialog of the same name. */
const MENU_DIALOGS = [
  "leave",
  "badges",
  "roles",
  "afk",
  "bans",
  "audit",
] as const satisfies readonly PlainDialogName[];

/** The sidebar's header: the community's name or switcher, the invite and the menu. */
export function CommunityHeader() {
  const w = useWorkspace();
  const { detail, myMember, ws, go, openDialog } = w;
  const title = detail
    ? detail.community.name
    : ws.communities?.length === 0
      ? "Нет сообществ"
      : "…";
  const menu = communityMenuItems(
    w.perms,
    detail !== null && myMember !== null && !isCommunityOwner(detail, myMember),
    Object.fromEntries(
      MENU_DIALOGS.map((name) => [name, () => openDialog({ name })]),
    ),
  );
  return (
    <SidebarHeader
      design2={w.design2}
      title={title}
      communities={ws.communities}
      selectedId={ws.selectedId}
      guest={w.me.is_guest}
      railHidden={w.layout.railHidden}
      communityMenu={menu}
      onInvite={w.canInvite ? () => w.openInvite() : null}
      onSelect={(id) => go({ type: "community", id })}
      onFriends={() => go({ type: "friends" })}
      onAdd={() => openDialog({ name: "community" })}
      onToggleRail={() => setLayoutPrefs({ railHidden: !w.layout.railHidden })}
    />
  );
}
