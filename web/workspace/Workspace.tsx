import { useEffect, useMemo, useRef, useState } from "react";
import { CommunityContext, MainView, useDesign } from "../kit";
import { setLayoutPrefs, useLayoutPrefs } from "../core/chrome/layoutStore";
import { setNavDrawerOpen, useNavDrawerOpen } from "../core/chrome/navDrawer";
import { useNarrowLayout } from "../core/chrome/useNarrowLayout";
import {
  effectivePermissions,
  hasPermission,
  isCommunityOwner,
} from "../core/permissions";
import type { Channel } from "../core/records/communities";
import type { SignedInViewProps } from "../core/signedIn/features";
import { NoticeBar, useAutoHandleNotice, type Notice } from "../core/notices";
import { RejoinBanner } from "../core/updates/RejoinBanner";
import { UpdateBanner } from "../core/updates/UpdateBanner";
import { isMicSetupDone, markMicSetupDone, type VoiceEngine } from "../voice";
import { MicSetupDialog } from "../voice/views";
import {
  AdminDialogs,
  ADMIN_DIALOGS,
  type Moderation,
} from "./admin/AdminDialogs";
import { ChannelAccessDialog } from "./admin/ChannelAccessDialog";
import { BetaWelcomeDialog } from "../core/beta/BetaWelcomeDialog";
import { useWorkspaceFeedback } from "./useWorkspaceFeedback";
import { ChannelMap } from "./channelMap/ChannelMap";
import { DeleteChannelConfirm } from "./DeleteChannelConfirm";
import { DismissButton } from "./DismissButton";
import { CommunityDialog } from "./CommunityDialog";
import { CommunityRail } from "./CommunityRail";
import { communityMenuItems } from "./communityMenu";
import { initialDialog } from "./initialDialog";
import { InviteDialog } from "./InviteDialog";
import { LeaveCommunityConfirm } from "./LeaveCommunityConfirm";
import { LogoutConfirm } from "./LogoutConfirm";
import { MeBar } from "./MeBar";
import { memberCountOf } from "./memberCountOf";
import { MembersShowButton } from "./MembersShowButton";
import { NewChannelDialog } from "./NewChannelDialog";
import { SidebarHeader } from "./SidebarHeader";
import { TopStrip } from "./TopStrip";
import { TopStrips } from "./TopStrips";
import { readyMarksOf, tilePeople } from "./tilePeople";
import { TextChannelView } from "./TextChannelView";
import { textChannelWriting } from "./textChannelWriting";
import { MembersPanel } from "./MembersPanel";
import { useWorkspacePeople } from "./people/useWorkspacePeople";
import { RenameChannelDialog } from "./RenameChannelDialog";
import { UserLimitDialog } from "./UserLimitDialog";
import { useTyping } from "../chat/useTyping";
import { useSocial } from "../social/useSocial";
import { useSocialActions } from "../social/useSocialActions";
import { SettingsDialog } from "../social/settings/SettingsDialog";
import { useVerifyEmailNotice } from "../social/email/useVerifyEmailNotice";
import { HomeMain } from "../social/home/HomeMain";
import { HomeSidebar } from "../social/home/HomeSidebar";
import { useKnownHandle } from "../social/home/useKnownHandle";
import { useProfileCards } from "../social/profile/useProfileCards";
import { useStatusMenu } from "../social/status/useStatusMenu";
import { useIdleDetector } from "../social/status/useIdleDetector";
import { channelTypingKey } from "../chat/typingState";
import { useWorkspaceReadyCheck } from "../events/readyCheck/useWorkspaceReadyCheck";
import { useEventsController } from "../events/controller/useEventsController";
import { useEventViews } from "../events/views/useEventViews";
import { useBodyClass } from "./useBodyClass";
import { useDrawerRules } from "./useDrawerRules";
import { useViewJournal } from "./useViewJournal";
import { viewKey } from "./viewKey";
import type {
  HomeView,
  WorkspaceDialog,
  WorkspaceView,
} from "./workspaceTypes";
import { VoiceServerButton } from "../voice/serverDialog";
import { VoiceRoom } from "../voice/stage/VoiceRoom";
import { stageParticipants } from "../voice/stage/placeholders";
import { useVoiceControls } from "../voice/bar/useVoiceControls";
import { isDesktop } from "../core/bridge";
import { codecLabel } from "../voice/settings/audioSettings";
import type { SettingsTabId } from "../social/settings/settingsTabs";
import { isAfkChannel } from "./isAfkChannel";
import { useLastVoiceChannel } from "./lastVoiceChannel";
import { useMessageToasts } from "./notifications/useMessageToasts";
import { useConnectionStrip } from "./strips/useConnectionStrip";
import { useModerationStrip } from "./strips/useModerationStrip";
import { voiceRestrictions } from "./strips/voiceRestrictions";
import { useWorkspaceVoiceServer } from "./voiceServer/useWorkspaceVoiceServer";
import { openJumpChannel } from "./search/openJumpChannel";
import { searchActions } from "./search/searchActions";
import { useWorkspaceSearch } from "./search/useWorkspaceSearch";
import "./workspace.css";

export type WorkspaceProps = SignedInViewProps<VoiceEngine>;

/** A channel dialog and the channel it is about. */
interface ChannelDialog {
  mode: "rename" | "delete" | "access" | "limit";
  channel: Channel;
}

/** The signed-in layout: rail, sidebar, main area and members panel. */
export function Workspace({
  api,
  me,
  ws,
  voice,
  side,
  queue,
  voiceChannel,
  onJoinVoice,
  onLeaveVoice,
  onLogout,
  onMe,
  notice,
  onDismissNotice,
  overlayOpen,
  onToggleOverlay,
  onBeforeUpdate,
  onUpdateFailed,
  rejoinChannelName,
  rejoinViaLink,
  onRejoin,
  onDismissRejoin,
  profileHandle,
  onProfileHandled,
  searchOpen,
  onSearchClose,
}: WorkspaceProps) {
  const [dialog, setDialog] = useState<WorkspaceDialog | null>(() =>
    initialDialog(me, isMicSetupDone()),
  );
  const [inviteChannel, setInviteChannel] = useState<Channel | null>(null);
  const [settingsTab, setSettingsTab] = useState<SettingsTabId>("voice");
  const [newChannelKind, setNewChannelKind] =
    useState<Channel["kind"]>("voice");
  const [channelDialog, setChannelDialog] = useState<ChannelDialog | null>(
    null,
  );
  const [moderation, setModeration] = useState<Moderation | null>(null);
  const [home, setHome] = useState<HomeView | null>(null);
  const [view, setView] = useState<WorkspaceView>({ kind: "text" });
  const membersShow = useRef<HTMLButtonElement>(null);
  const typingIn = useTyping(ws);
  // The toasts need the view's values below; the social state calls them only later.
  const social = useSocial(api, ws, me, {
    onIncoming: (chat, message) => showIncoming(chat, message),
  });
  const knownHandle = useKnownHandle(api);
  const { dialogs: socialDialogs, ...socialActions } = useSocialActions({
    me,
    social,
    voice,
    onShowChat: (chatId) => setHome({ kind: "dm", chatId }),
  });

  const inVoice =
    voice.state.connectionState !== "disconnected" && voiceChannel !== null;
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
  const canCall = detail !== null && hasPermission(perms, "create_party");
  const communityId = detail?.community.id ?? null;
  const inAfk =
    inVoice &&
    voiceChannel !== null &&
    isAfkChannel(voiceChannel, ws.communities);
  const openSettings = (tab: SettingsTabId) => {
    setSettingsTab(tab);
    setDialog("settings");
  };
  const showIncoming = useMessageToasts({
    ws,
    me,
    homeShown: home !== null,
    chatOnScreen,
    onOpenDm: (chatId) => setHome({ kind: "dm", chatId }),
    onOpenChannel: (id, channelId) => {
      setHome(null);
      if (id !== null) ws.select(id);
      ws.openTextChannel(channelId);
      setView({ kind: "text" });
    },
  });
  const connection = useConnectionStrip({
    connected: ws.connected,
    communitiesKnown: ws.communities !== null,
    inVoice,
    voiceState: voice.state.connectionState,
  });
  const moderationStrip = useModerationStrip(
    myMember,
    inVoice ? (voiceChannel?.id ?? null) : null,
  );
  const restrictions = voiceRestrictions(
    myMember,
    (detail?.channels.find((c) => c.id === voiceChannel?.id) ?? voiceChannel)
      ?.my_access,
  );
  const voiceServer = useWorkspaceVoiceServer({
    api,
    channelId: inVoice ? (voiceChannel?.id ?? null) : null,
    connected: voice.state.connectionState === "connected",
    participants: voice.state.participants,
  });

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
    covered: dialog !== null || channelDialog !== null,
  });
  useViewJournal(ws.selectedId, home ? `home:${home.kind}` : view.kind);
  const feedback = useWorkspaceFeedback({
    api,
    me,
    ws,
    voice,
    open: dialog === "feedback",
    show: () => setDialog("feedback"),
    onClose: () => setDialog(null),
    location: () => ({
      communityId,
      view: home ? `home:${home.kind}` : view.kind,
      ...(home?.kind === "dm" && { dmChatId: home.chatId }),
      inVoice,
      voiceChannelId: inVoice ? (voiceChannel?.id ?? null) : null,
      voiceState: voice.state.connectionState,
    }),
  });
  const ready = useWorkspaceReadyCheck({
    api,
    ws,
    meId: me.id,
    voice,
    voiceChannel: inVoice ? voiceChannel : null,
    inRoom: view.kind === "voice" && inVoice,
    perms,
    stageCount: voice.state.participants.length,
    overlayOpen,
  });

  // The ready-check prompt sits in the toasts' corner; they move up while it shows.
  useBodyClass("has-ready-prompt", ready.answer !== null);
  const verifyEmail = useVerifyEmailNotice(api, me, onMe);
  const autoHandle = useAutoHandleNotice(me, () => openSettings("profile"));
  const notices = [verifyEmail.notice, autoHandle].filter(
    (n): n is Notice => n !== null,
  );

  const readyView = ready.ready.view;
  const people = useMemo(
    () => tilePeople(detail, readyView && readyMarksOf(readyView)),
    [detail, readyView],
  );

  const join = (channel: Channel) => {
    onJoinVoice(channel);
    setView({ kind: "voice" });
  };
  const openSchedule = () => {
    setHome(null);
    setView({ kind: "schedule" });
  };
  const events = useEventsController({
    api,
    me,
    d: detail,
    communities: ws.communities ?? [],
    messages: ws.messages?.items ?? null,
    subscribe: ws.subscribe,
    textChannel,
    voiceChannelId: inVoice ? (voiceChannel?.id ?? null) : null,
    hereIds: (channelId) =>
      inVoice && channelId === voiceChannel?.id
        ? voice.state.participants.map((p) => p.identity)
        : (detail?.channels
            .find((c) => c.id === channelId)
            ?.voice.map((o) => o.user_id) ?? []),
    join,
    openSchedule,
    hidden: () => document.hidden || !document.hasFocus(),
  });
  const eventViews = useEventViews({
    api,
    events,
    d: detail,
    meId: me.id,
    textChannel,
    openSchedule,
  });
  const workspacePeople = useWorkspacePeople({
    api,
    ws,
    meId: me.id,
    myMember,
    perms,
    voiceChannel: inVoice ? voiceChannel : null,
    participants: voice.state.participants,
    join,
  });
  const profiles = useProfileCards({
    api,
    me,
    detail,
    social,
    actions: socialActions,
    voice,
    voiceChannelId: inVoice ? (voiceChannel?.id ?? null) : null,
    join,
    callItems: (userId) => workspacePeople.selection.partyItems([userId]),
    linkedHandle: profileHandle,
    onLinkedHandled: onProfileHandled,
    onEditProfile: () => openSettings("profile"),
  });
  useIdleDetector(ws.reportIdle, inVoice && !inAfk);
  const statusMenu = useStatusMenu({
    api,
    me,
    onMe,
    onProfile: () => openSettings("profile"),
  });
  const channelAction = (mode: ChannelDialog["mode"]) => (channel: Channel) =>
    setChannelDialog({ mode, channel });
  const openInvite = (channel: Channel | null = null) => {
    setInviteChannel(channel);
    setDialog("invite");
  };
  const closeDialog = () => setDialog(null);
  const search = useWorkspaceSearch({
    api,
    meId: me.id,
    ws,
    friends: social.friends?.friends ?? null,
    open: searchOpen,
    onClose: onSearchClose,
    openProfile: profiles.openById,
    actions: searchActions({
      inVoice,
      micEnabled: voice.state.micEnabled,
      deafened: voice.state.deafened,
      toggleMic: () => void voice.toggleMic(),
      toggleDeafen: () => void voice.toggleDeafen(),
      leaveVoice: onLeaveVoice,
      createParty: workspacePeople.onParty,
      invite: canInvite ? () => openInvite() : undefined,
      guest: me.is_guest,
      showFriends: () => setHome((now) => now ?? { kind: "friends" }),
      openSettings,
      openFeedback: me.beta ? () => feedback.openFeedback() : undefined,
    }),
    onChannel: (channel) =>
      openJumpChannel(channel, {
        leaveHome: () => setHome(null),
        openText: (id) => {
          ws.openTextChannel(id);
          setView({ kind: "text" });
        },
        ownVoiceChannelId: inVoice ? (voiceChannel?.id ?? null) : null,
        showVoice: () => setView({ kind: "voice" }),
        join,
        listenCommand: side
          ? (channel) => side.listenCommand(channel)
          : undefined,
      }),
  });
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
      count={memberCountOf(detail)}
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
    {
      leave: () => setDialog("leave"),
      badges: () => setDialog("badges"),
      ...Object.fromEntries(
        ADMIN_DIALOGS.map((name) => [name, () => setDialog(name)]),
      ),
    },
  );

  // The sidebar holds the voice bar in the classic design; the trial design and narrow
  // windows put it under the main view, or the pill in a text channel's header.
  const overlay = isDesktop
    ? { open: overlayOpen, toggle: onToggleOverlay }
    : undefined;
  const lastChannel = useLastVoiceChannel({
    voiceChannelId: inVoice ? (voiceChannel?.id ?? null) : null,
    detail,
    rejoinOffered: rejoinChannelName !== null,
  });
  const voiceControls = useVoiceControls({
    voice,
    side,
    queue,
    detail,
    canWhisper: hasPermission(perms, "priority_speaker"),
    voiceChannel: inVoice ? voiceChannel : null,
    people,
    meId: me.id,
    design2,
    textOnScreen: home === null && view.kind === "text" && textChannel !== null,
    lastChannel,
    overlay,
    micBlocked: restrictions.micBlocked,
    ownNet: {
      server: voiceServer.label,
      codec: codecLabel(voice.state.audioSettings.quality),
      onServer: voiceServer.openDialog,
    },
    onNetOpen: voiceServer.refresh,
    onOpen: () => {
      setHome(null);
      setView({ kind: "voice" });
    },
    onOpenSettings: openSettings,
    onLeave: onLeaveVoice,
    onJoin: join,
  });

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
            home={
              me.is_guest
                ? null
                : { active: home !== null, attention: social.attention }
            }
            onHome={() => setHome((now) => now ?? { kind: "friends" })}
            onCommunity={(id) => {
              setHome(null);
              ws.select(id);
            }}
            onFeedback={me.beta ? () => feedback.openFeedback() : undefined}
          />
        )}
        <aside className="sidebar">
          {home ? (
            <HomeSidebar
              me={me}
              social={social}
              view={home}
              onView={setHome}
              typingIn={typingIn}
            />
          ) : (
            <>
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
                {detail && eventViews.nextBlock}
                {detail ? (
                  <ChannelMap
                    api={api}
                    me={me}
                    ws={ws}
                    voice={voice}
                    voiceChannelId={inVoice ? (voiceChannel?.id ?? null) : null}
                    view={view}
                    onView={setView}
                    onJoinVoice={join}
                    onAddChannel={(kind) => {
                      setNewChannelKind(kind);
                      setDialog("channel");
                    }}
                    onInvite={
                      canInvite
                        ? (channel) => openInvite(channel ?? null)
                        : undefined
                    }
                    onRenameChannel={channelAction("rename")}
                    onDeleteChannel={channelAction("delete")}
                    onLimit={channelAction("limit")}
                    onAccess={channelAction("access")}
                    queue={queue}
                    side={side}
                    typingIn={typingIn}
                    chatOnScreen={chatOnScreen}
                    selection={workspacePeople.selection}
                    onParty={workspacePeople.onParty}
                    onCall={canCall ? events.openCall : undefined}
                  />
                ) : (
                  ws.communities?.length === 0 && (
                    <div className="sidebar-empty">
                      <p>
                        Создайте сообщество для своих или вступите по
                        приглашению.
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
            </>
          )}
          {voiceControls.strips}
          {!design2 && !narrow && voiceControls.bar("bar")}
          <MeBar
            me={me}
            myMember={myMember}
            onProfile={
              me.is_guest ? () => openSettings("profile") : statusMenu.toggle
            }
            onSettings={() => openSettings("voice")}
          />
        </aside>
        <main className="main-area">
          <TopStrips>
            <UpdateBanner
              apiBase={api.base}
              voiceChannelName={inVoice ? (voiceChannel?.name ?? null) : null}
              onBeforeInstall={onBeforeUpdate}
              onInstallFailed={onUpdateFailed}
            />
            {rejoinChannelName && !inVoice && (
              <RejoinBanner
                channelName={rejoinChannelName}
                viaLink={rejoinViaLink}
                onRejoin={onRejoin}
                onDismiss={onDismissRejoin}
              />
            )}
            <NoticeBar notices={notices} />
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
            <TopStrip view={connection.view} />
            <TopStrip view={moderationStrip} />
            <TopStrip view={events.stripView} />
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
            {/* A join that failed leaves no room to show its reason in. */}
            <TopStrip
              alert
              view={
                voice.state.error && !(view.kind === "voice" && inVoice)
                  ? {
                      tone: "bad",
                      icon: "warning",
                      text: voice.state.error,
                      actions: <DismissButton onClick={voice.clearError} />,
                    }
                  : null
              }
            />
          </TopStrips>
          <MainView viewKey={key}>
            {home?.kind === "events" ? (
              <div className="ev-main">{eventViews.myEvents}</div>
            ) : home ? (
              <HomeMain
                api={api}
                me={me}
                social={social}
                view={home}
                typingIn={typingIn}
                knownHandle={knownHandle}
                {...socialActions}
                onAuthor={profiles.openById}
                onMention={profiles.openByHandle}
              />
            ) : view.kind === "voice" && inVoice && voiceChannel ? (
              <VoiceRoom
                voice={voice}
                channelName={voiceChannel.name}
                participants={stageParticipants(
                  voice.state,
                  { id: me.id, name: me.display_name },
                  (
                    detail?.channels.find((c) => c.id === voiceChannel.id) ??
                    voiceChannel
                  ).voice ?? [],
                )}
                people={people}
                onOpenSettings={() => openSettings("voice")}
                overlay={overlay}
                overlayInDock={design2}
                linkDown={connection.linkDown}
                listenOnly={restrictions.listenOnly}
                onInvite={
                  canInvite ? () => openInvite(voiceChannel) : undefined
                }
                extraMenu={(p) => {
                  const member = detail?.members?.find(
                    (m) => m.user.id === p.identity,
                  );
                  return member ? workspacePeople.roomMenu(member) : [];
                }}
                eventLine={events.roomLine}
                tools={workspacePeople.roomTools}
                ready={{
                  start: ready.start,
                  strip: (
                    <TopStrips className="ready-slot">{ready.strip}</TopStrips>
                  ),
                }}
                end={
                  <>
                    <VoiceServerButton
                      api={api}
                      channelId={voiceChannel.id}
                      participants={voice.state.participants}
                    />
                    {showButton}
                  </>
                }
              />
            ) : view.kind === "schedule" && detail ? (
              eventViews.scheduleView(showButton)
            ) : textChannel ? (
              <TextChannelView
                api={api}
                ws={ws}
                me={me}
                channel={textChannel}
                {...textChannelWriting(textChannel, perms, myMember)}
                typing={typingIn(channelTypingKey(textChannel.id))}
                headerEnd={showButton}
                headerCenter={voiceControls.headerCenter}
                focus={search.focus}
                knownHandle={knownHandle}
                onLink={socialActions.onLink}
                onAuthor={profiles.openById}
                onMention={profiles.openByHandle}
                renderCard={eventViews.renderCard}
                composerMenu={eventViews.composerMenu}
              />
            ) : (
              detail && (
                <div className="main-empty-head">
                  {showButton}
                  <p className="hint">Выберите канал слева.</p>
                </div>
              )
            )}
          </MainView>
          {ready.answer}
          {events.overlay}
          {eventViews.overlay}
          {(design2 || narrow) &&
            voiceControls.bar(design2 ? "dock" : "bottom")}
        </main>
        {detail && home === null && !layout.membersHidden && (
          <MembersPanel
            api={api}
            ws={ws}
            me={me}
            onHide={() => setMembersHidden(true)}
            onTimeout={(member) => setModeration({ kind: "timeout", member })}
            onBan={(member) => setModeration({ kind: "ban", member })}
            selection={workspacePeople.selection}
            onOpenProfile={profiles.openById}
          />
        )}
        {search.palette}
        {profiles.node}
        {statusMenu.node}
        {workspacePeople.bar}
        {workspacePeople.splitDialog}
        {dialog === "badges" && workspacePeople.badgesDialog(closeDialog)}
        {dialog === "micSetup" && (
          <MicSetupDialog
            voice={voice}
            onClose={() => {
              markMicSetupDone();
              setDialog(initialDialog(me, true));
            }}
          />
        )}
        {dialog === "betaWelcome" && (
          <BetaWelcomeDialog
            onClose={() => {
              closeDialog();
              api.betaWelcomeSeen().then(onMe, () => {});
            }}
            onHowItWorks={() => {
              api.betaWelcomeSeen().then(onMe, () => {});
              feedback.openFeedback();
            }}
          />
        )}
        {feedback.dialog}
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
        {channelDialog?.mode === "delete" && (
          <DeleteChannelConfirm
            channel={channelDialog.channel}
            onCancel={() => setChannelDialog(null)}
            onConfirm={() => {
              setChannelDialog(null);
              api.deleteChannel(channelDialog.channel.id).catch(ws.reportError);
            }}
          />
        )}
        {channelDialog?.mode === "rename" && (
          <RenameChannelDialog
            api={api}
            channel={channelDialog.channel}
            onClose={() => setChannelDialog(null)}
            onError={ws.reportError}
          />
        )}
        {channelDialog?.mode === "access" && detail && (
          <ChannelAccessDialog
            api={api}
            detail={detail}
            channel={channelDialog.channel}
            onClose={() => setChannelDialog(null)}
          />
        )}
        {detail && (
          <AdminDialogs
            api={api}
            detail={detail}
            me={myMember}
            dialog={dialog}
            moderation={moderation}
            onClose={closeDialog}
            onCloseModeration={() => setModeration(null)}
          />
        )}
        {channelDialog?.mode === "limit" && (
          <UserLimitDialog
            api={api}
            channel={channelDialog.channel}
            onClose={() => setChannelDialog(null)}
            onError={ws.reportError}
          />
        )}
        {dialog === "settings" && (
          <SettingsDialog
            api={api}
            me={me}
            onMe={onMe}
            voice={voice}
            social={social}
            initialTab={settingsTab}
            onUnblock={socialActions.unblock}
            onLogout={() => setDialog("logout")}
            onClose={closeDialog}
          />
        )}
        {dialog === "leave" && detail && (
          <LeaveCommunityConfirm
            api={api}
            ws={ws}
            community={detail.community}
            meId={me.id}
            inVoiceHere={
              inVoice && voiceChannel?.community_id === detail.community.id
            }
            onLeaveVoice={onLeaveVoice}
            onClose={closeDialog}
          />
        )}
        {socialDialogs}
        {voiceServer.dialog}
        {verifyEmail.dialog}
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
