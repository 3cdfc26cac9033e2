import { CommunityContext, MainView } from "../kit";
import { setNavDrawerOpen } from "../core/chrome/navDrawer";
import { WorkspaceDialogs } from "./dialogs/WorkspaceDialogs";
import { MainStrips } from "./layout/MainStrips";
import { mainViewOf } from "./layout/mainViewOf";
import { MAIN_VIEWS } from "./layout/mainViews";
import { WorkspaceRail } from "./layout/WorkspaceRail";
import { WorkspaceMembers } from "./layout/WorkspaceMembers";
import { WorkspaceSidebar } from "./layout/WorkspaceSidebar";
import { useWorkspaceSlots } from "./slots/useWorkspaceSlots";
import { useWorkspaceBase } from "./useWorkspaceBase";
import type { WorkspaceProps } from "./workspaceBase";
import { WorkspaceContext, type WorkspaceScope } from "./workspaceContext";
import "./workspace.css";

export type { WorkspaceProps };

/** The classes of the workspace's root, which the style sheets lay the columns out by. */
function rootClasses({
  nav,
  layout,
  design2,
  narrow,
  drawerOpen,
}: WorkspaceScope) {
  const classes = ["workspace"];
  if (nav.home) classes.push("is-home");
  if (nav.home === null && layout.membersHidden) classes.push("is-nomembers");
  if (railHiddenNow({ nav, layout, design2 })) classes.push("is-norail");
  if (narrow) classes.push("has-drawer");
  if (narrow && drawerOpen) classes.push("is-nav-open");
  return classes.join(" ");
}

const railHiddenNow = (w: Pick<WorkspaceScope, "nav" | "layout" | "design2">) =>
  w.design2 && w.layout.railHidden && w.nav.home === null;

/**
 * The signed-in layout: rail, sidebar, main area and members panel. Each region's contents
 * come from the feature areas' slots; the layout only places them.
 */
export function Workspace(props: WorkspaceProps) {
  const base = useWorkspaceBase(props);
  const w: WorkspaceScope = { ...base, ...useWorkspaceSlots(base) };
  const { detail, nav, narrow, voiceControls } = w;
  const Main =
    MAIN_VIEWS[
      mainViewOf({
        home: nav.home,
        view: nav.view,
        inVoice: w.inVoice,
        hasDetail: detail !== null,
        hasTextChannel: w.textChannel !== null,
      })
    ];
  return (
    <WorkspaceContext.Provider value={w}>
      <CommunityContext.Provider
        value={
          detail
            ? { id: detail.community.id, name: detail.community.name }
            : null
        }
      >
        <div id="nav-drawer" className={rootClasses(w)}>
          {narrow && (w.drawerOpen || w.drawerLeaving) && (
            <div
              className={
                w.drawerLeaving ? "drawer-scrim is-leaving" : "drawer-scrim"
              }
              aria-hidden="true"
              onClick={() => setNavDrawerOpen(false)}
            />
          )}
          {!railHiddenNow(w) && <WorkspaceRail />}
          <WorkspaceSidebar />
          <main className="main-area">
            <MainStrips />
            <MainView viewKey={w.viewKey}>
              <Main />
            </MainView>
            {w.ready.answer}
            {w.events.overlay}
            {w.eventViews.overlay}
            {(w.design2 || narrow) &&
              voiceControls.bar(w.design2 ? "dock" : "bottom")}
          </main>
          {detail && nav.home === null && !w.layout.membersHidden && (
            <WorkspaceMembers />
          )}
          {w.search.palette}
          {w.profiles.node}
          {w.statusMenu.node}
          {w.workspacePeople.bar}
          {w.workspacePeople.splitDialog}
          <WorkspaceDialogs />
          {w.socialDialogs}
          {w.voiceServer.dialog}
          {w.verifyEmailDialog}
        </div>
      </CommunityContext.Provider>
    </WorkspaceContext.Provider>
  );
}
