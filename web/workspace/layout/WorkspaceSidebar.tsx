import { HomeSidebar } from "../../social/home/HomeSidebar";
import { MeBar } from "../MeBar";
import { useWorkspace } from "../workspaceContext";
import { CommunityHeader } from "./CommunityHeader";
import { WorkspaceChannelMap } from "./WorkspaceChannelMap";

/** The left column: the home area's list, or the community's header and channels. */
export function WorkspaceSidebar() {
  const w = useWorkspace();
  const { me, nav, detail, voiceControls, openSettings } = w;
  return (
    <aside className="sidebar">
      {nav.home ? (
        <HomeSidebar
          me={me}
          social={w.social}
          view={nav.home}
          onView={(home) => w.go({ type: "home", home })}
          typingIn={w.typingIn}
        />
      ) : (
        <>
          <CommunityHeader />
          <div className="sidebar-body">
            {detail && w.eventViews.nextBlock}
            {detail ? (
              <WorkspaceChannelMap />
            ) : (
              w.ws.communities?.length === 0 && (
                <div className="sidebar-empty">
                  <p>
                    Создайте сообщество для своих или вступите по приглашению.
                  </p>
                  <button
                    type="button"
                    className="button button-primary"
                    onClick={() => w.openDialog({ name: "community" })}
                  >
                    Начать
                  </button>
                </div>
              )
            )}
          </div>
        </>
      )}
      {voiceControls.strips}
      {!w.design2 && !w.narrow && voiceControls.bar("bar")}
      <MeBar
        me={me}
        myMember={w.myMember}
        communityId={nav.home ? null : (detail?.community.id ?? null)}
        onProfile={
          me.is_guest ? () => openSettings("profile") : w.statusMenu.toggle
        }
        onSettings={() => openSettings("voice")}
      />
    </aside>
  );
}
