import { useEffect, useRef, useState } from "react";
import { CommunityContext, Icon, useDesign } from "../kit";
import type { ApiClient } from "../core/api/apiClient";
import { setLayoutPrefs, useLayoutPrefs } from "../core/chrome/layoutStore";
import { setNavDrawerOpen, useNavDrawerOpen } from "../core/chrome/navDrawer";
import { useNarrowLayout } from "../core/chrome/useNarrowLayout";
import {
  effectivePermissions,
  hasPermission,
  isCommunityOwner,
} from "../core/permissions";
import type { RealtimeState } from "../core/realtime";
import type { Channel } from "../core/records/communities";
import type { Me } from "../core/records/users";
import type { MeUpdate } from "../core/roots/useMainSession";
import { isMicSetupDone, type VoiceEngine } from "../voice";
import { BetaWelcomeSeam } from "./BetaWelcomeSeam";
import { ChannelListSeam } from "./ChannelListSeam";
import { DismissButton } from "./DismissButton";
import { CommunityDialog } from "./CommunityDialog";
import { CommunityRail } from "./CommunityRail";
import { communityMenuItems } from "./communityMenu";
import { initialDialog } from "./initialDialog";
import { InviteDialog } from "./InviteDialog";
import { LogoutConfirm } from "./LogoutConfirm";
import { MeBar } from "./MeBar";
import { MembersShowButton } from "./MembersShowButton";
import { NewChannelDialog } from "./NewChannelDialog";
import { SettingsStandIn } from "./SettingsStandIn";
import { SidebarHeader } from "./SidebarHeader";
import { TopStrip } from "./TopStrip";
import { TopStrips } from "./TopStrips";
import { useDrawerRules } from "./useDrawerRules";
import { useViewJournal } from "./useViewJournal";
import { viewKey } from "./viewKey";
import type {
  HomeView,
  WorkspaceDialog,
  WorkspaceView,
} from "./workspaceTypes";
import "./workspace.css";

// The microphone setup belongs to the voice settings views; until they provide it, sign-in
// goes straight to the beta welcome (or nothing).
const MIC_SETUP_DIALOG = null;

export interface WorkspaceProps {
  api: ApiClient;
  me: Me;
  ws: RealtimeState;
  /** Absent until the voice engine is wired into the signed-in root. */
  voice?: VoiceEngine | null;
  voiceChannel?: Channel | null;
  onLogout: () => void;
  onMe: (value: MeUpdate) => void;
  notice?: string | null;
  onDismissNotice?: () => void;
  profileHandle?: string | null;
  onProfileHandled?: () => void;
}

/** The signed-in layout: rail, sidebar, main area and members panel. */
export function Workspace({
  api,
  me,
  ws,
  voice = null,
  voiceChannel = null,
  onLogout,
  onMe,
  notice = null,
  onDismissNotice,
}: WorkspaceProps) {
  const [dialog, setDialog] = useState<WorkspaceDialog | null>(() =>
    // Without a setup dialog to show there is nothing to set up yet.
    initialDialog(me, MIC_SETUP_DIALOG === null || isMicSetupDone()),
  );
  const [inviteChannel, setInviteChannel] = useState<Channel | null>(null);
  const [newChannelKind, setNewChannelKind] =
    useState<Channel["kind"]>("voice");
  const [home, setHome] = useState<HomeView | null>(null);
  const [view, setView] = useState<WorkspaceView>({ kind: "text" });
  const membersShow = useRef<HTMLButtonElement>(null);

  const inVoice =
    voice !== null &&
    voice.state.connectionState !== "disconnected" &&
    voiceChannel !== null;
  const detail = ws.detail;
  const myMember = detail?.members?.find((m) => m.user.id === me.id) ?? null;
  const perms = detail ? effectivePermissions(detail, myMember) : 0;
  const textChannel =
    detail?.channels.find(
      (c) => c.id === ws.textChannelId && c.kind === "text",
    ) ?? null;
  const design2 = useDesign() === "v2-light";
  const layout = useLayoutPrefs();
  const narrow = useNarrowLayout();
  const drawerOpen = useNavDrawerOpen();
  const chatOnScreen =
    !(view.kind === "voice" && inVoice) &&
    view.kind !== "schedule" &&
    textChannel !== null;
  const railHiddenNow = design2 && layout.railHidden && home === null;
  const canInvite = detail !== null && hasPermission(perms, "create_invites");
  const communityId = detail?.community.id ?? null;

  useEffect(() => {
    setView({ kind: inVoice ? "voice" : "text" });
  }, [inVoice]);

  const { setChatVisible } = ws;
  useEffect(() => setChatVisible(chatOnScreen), [setChatVisible, chatOnScreen]);

  const key = viewKey({
    home,
    view,
    inVoice,
    communityId,
    voiceChannelId: voiceChannel?.id ?? null,
    textChannelId: ws.textChannelId,
  });
  const drawerLeaving = useDrawerRules({
    narrow,
    open: drawerOpen,
    viewKey: key,
    communityId,
    covered: dialog !== null,
  });
  useViewJournal(ws.selectedId, home ? `home:${home.kind}` : view.kind);

  const openInvite = (channel: Channel | null = null) => {
    setInviteChannel(channel);
    setDialog("invite");
  };
  const closeDialog = () => setDialog(null);
  const setMembersHidden = (hidden: boolean) => {
    setLayoutPrefs({ membersHidden: hidden });
    // The control that brings the panel back takes the focus, so the keyboard stays in place.
    requestAnimationFrame(() => {
      const target = hidden
        ? membersShow.current
        : document.querySelector<HTMLElement>(
            ".members-panel-head .icon-button",
          );
      target?.focus({ preventScroll: true });
    });
  };

  const membersHiddenNow =
    detail !== null && home === null && layout.membersHidden;
  const showButton = membersHiddenNow ? (
    <MembersShowButton
      ref={membersShow}
      count={detail.member_count}
      onShow={() => setMembersHidden(false)}
    />
  ) : null;

  const classes = ["workspace"];
  if (home) classes.push("is-home");
  if (home === null && layout.membersHidden) classes.push("is-nomembers");
  if (railHiddenNow) classes.push("is-norail");
  if (narrow) classes.push("has-drawer");
  if (narrow && drawerOpen) classes.push("is-nav-open");

  const title = detail
    ? detail.community.name
    : ws.communities?.length === 0
      ? "Нет сообществ"
      : "…";
  const menu = communityMenuItems(
    perms,
    detail !== null && myMember !== null && !isCommunityOwner(detail, myMember),
    setDialog,
  );

  return (
    <CommunityContext.Provider
      value={
        detail ? { id: detail.community.id, name: detail.community.name } : null
      }
    >
      <div id="nav-drawer" className={classes.join(" ")}>
        {narrow && (drawerOpen || drawerLeaving) && (
          <div
            className={
              drawerLeaving ? "drawer-scrim is-leaving" : "drawer-scrim"
            }
            aria-hidden="true"
            onClick={() => setNavDrawerOpen(false)}
          />
        )}
        {!railHiddenNow && (
          <CommunityRail
            ws={ws}
            onAdd={() => setDialog("community")}
            home={null}
            onHome={() => setHome((now) => now ?? { kind: "friends" })}
            onCommunity={(id) => {
              setHome(null);
              ws.select(id);
            }}
            onFeedback={undefined}
          />
        )}
        <aside className="sidebar">
          <SidebarHeader
            design2={design2}
            title={title}
            communities={ws.communities}
            selectedId={ws.selectedId}
            guest={me.is_guest}
            railHidden={layout.railHidden}
            communityMenu={menu}
            onInvite={canInvite ? () => openInvite() : null}
            onSelect={(id) => {
              setHome(null);
              ws.select(id);
            }}
            onFriends={() => setHome((now) => now ?? { kind: "friends" })}
            onAdd={() => setDialog("community")}
            onToggleRail={() =>
              setLayoutPrefs({ railHidden: !layout.railHidden })
            }
          />
          <div className="sidebar-body">
            {detail ? (
              <ChannelListSeam
                detail={detail}
                textChannelId={ws.textChannelId}
                onText={(channel) => {
                  ws.openTextChannel(channel.id);
                  setView({ kind: "text" });
                }}
                onAddChannel={
                  hasPermission(perms, "manage_channels")
                    ? (kind) => {
                        setNewChannelKind(kind);
                        setDialog("channel");
                      }
                    : null
                }
              />
            ) : (
              ws.communities?.length === 0 && (
                <div className="sidebar-empty">
                  <p>
                    Создайте сообщество для своих или вступите по приглашению.
                  </p>
                  <button
                    type="button"
                    className="button button-primary"
                    onClick={() => setDialog("community")}
                  >
                    Начать
                  </button>
                </div>
              )
            )}
          </div>
          <MeBar
            me={me}
            myMember={myMember}
            onProfile={() => setDialog("settings")}
            onSettings={() => setDialog("settings")}
          />
        </aside>
        <main className="main-area">
          <TopStrips>
            <TopStrip
              view={
                notice
                  ? {
                      tone: "ok",
                      icon: "info",
                      text: notice,
                      actions: onDismissNotice && (
                        <DismissButton onClick={onDismissNotice} />
                      ),
                    }
                  : null
              }
            />
            <TopStrip
              alert
              view={
                ws.error
                  ? {
                      tone: "bad",
                      icon: "warning",
                      text: ws.error,
                      actions: <DismissButton onClick={ws.clearError} />,
                    }
                  : null
              }
            />
          </TopStrips>
          <div className="main-view" key={key}>
            {textChannel ? (
              <section
                className="text-channel-seam"
                aria-label={`Канал «${textChannel.name}»`}
              >
                <header className="main-head">
                  <h2 className="main-title"># {textChannel.name}</h2>
                  <span className="sidebar-header-gap" />
                  {showButton}
                </header>
                <div className="main-empty">
                  <p className="hint">
                    Переписка этого канала откроется здесь.
                  </p>
                </div>
              </section>
            ) : (
              detail && (
                <div className="main-empty-head">
                  {showButton}
                  <p className="hint">Выберите канал слева.</p>
                </div>
              )
            )}
          </div>
        </main>
        {detail && home === null && !layout.membersHidden && (
          <aside className="members-panel" aria-label="Участники">
            <header className="members-panel-head">
              <h2 className="members-panel-title">
                Участники · {detail.member_count}
              </h2>
              <button
                type="button"
                className="icon-button icon-button-ghost"
                aria-label="Скрыть участников"
                data-tip="Скрыть участников"
                onClick={() => setMembersHidden(true)}
              >
                <Icon name="close" size={16} />
              </button>
            </header>
            <p className="hint members-panel-empty">
              Список участников появится здесь.
            </p>
          </aside>
        )}
        {dialog === "betaWelcome" && (
          <BetaWelcomeSeam
            onClose={() => {
              closeDialog();
              api.betaWelcomeSeen().then(onMe, () => {});
            }}
          />
        )}
        {dialog === "community" && (
          <CommunityDialog
            api={api}
            me={me}
            onClose={closeDialog}
            onDone={async (id) => {
              closeDialog();
              setHome(null);
              try {
                await ws.refreshCommunities();
              } finally {
                ws.select(id);
              }
            }}
          />
        )}
        {dialog === "invite" && detail && (
          <InviteDialog
            api={api}
            communityId={detail.community.id}
            channel={inviteChannel}
            onClose={closeDialog}
          />
        )}
        {dialog === "channel" && detail && (
          <NewChannelDialog
            api={api}
            communityId={detail.community.id}
            initialKind={newChannelKind}
            onClose={closeDialog}
            onError={ws.reportError}
          />
        )}
        {dialog === "settings" && (
          <SettingsStandIn
            onLogout={() => setDialog("logout")}
            onClose={closeDialog}
          />
        )}
        {dialog === "logout" && (
          <LogoutConfirm
            guest={me.is_guest}
            onCancel={closeDialog}
            onConfirm={() => {
              closeDialog();
              onLogout();
            }}
          />
        )}
      </div>
    </CommunityContext.Provider>
  );
}
