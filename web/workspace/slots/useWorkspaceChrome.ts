import { useEffect } from "react";
import { useDrawerRules } from "../useDrawerRules";
import { useViewJournal } from "../useViewJournal";
import { viewKey } from "../viewKey";
import type { WorkspaceBase } from "../workspaceBase";

/**
 * What follows a navigation: the chat's visibility, the drawer, the view journal.
 * cardShown: a person's profile card is up, which the drawer would cover like a dialog.
 */
export function useWorkspaceChrome(base: WorkspaceBase, cardShown: boolean) {
  const { ws, nav, chatOnScreen, dialog } = base;
  const communityId = base.detail?.community.id ?? null;
  const { setChatVisible } = ws;
  useEffect(() => setChatVisible(chatOnScreen), [setChatVisible, chatOnScreen]);

  const key = viewKey({
    home: nav.home,
    view: nav.view,
    inVoice: base.inVoice,
    communityId,
    voiceChannelId: base.voiceChannel?.id ?? null,
    textChannelId: ws.textChannelId,
  });
  const drawerLeaving = useDrawerRules({
    narrow: base.narrow,
    open: base.drawerOpen,
    viewKey: key,
    communityId,
    covered: dialog !== null || cardShown,
  });
  useViewJournal(ws.selectedId, viewName(base));
  return { viewKey: key, drawerLeaving };
}

/** The view as the journal and the problem report name it. */
export function viewName({ nav }: Pick<WorkspaceBase, "nav">): string {
  return nav.home ? `home:${nav.home.kind}` : nav.view.kind;
}
