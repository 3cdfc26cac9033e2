import type { ComponentType } from "react";
import { channelTypingKey } from "../../chat/typingState";
import { HomeMain } from "../../social/home/HomeMain";
import { TextChannelView } from "../TextChannelView";
import { textChannelWriting } from "../textChannelWriting";
import { useWorkspace } from "../workspaceContext";
import type { MainViewName } from "./mainViewOf";
import { VoiceRoomView } from "./VoiceRoomView";

function MyEventsView() {
  return <div className="ev-main">{useWorkspace().eventViews.myEvents}</div>;
}

function HomeView() {
  const w = useWorkspace();
  if (!w.nav.home) return null;
  return (
    <HomeMain
      api={w.api}
      me={w.me}
      social={w.social}
      view={w.nav.home}
      typingIn={w.typingIn}
      knownHandle={w.knownHandle}
      {...w.socialActions}
      onAuthor={w.profiles.openById}
      onMention={w.profiles.openByHandle}
    />
  );
}

function ScheduleView() {
  const { eventViews, showButton } = useWorkspace();
  return eventViews.scheduleView(showButton);
}

function TextChannelMain() {
  const w = useWorkspace();
  const channel = w.textChannel;
  if (!channel) return null;
  return (
    <TextChannelView
      api={w.api}
      ws={w.ws}
      me={w.me}
      channel={channel}
      {...textChannelWriting(channel, w.perms, w.myMember)}
      typing={w.typingIn(channelTypingKey(channel.id))}
      headerEnd={w.showButton}
      headerCenter={w.voiceControls.headerCenter}
      focus={w.search.focus}
      knownHandle={w.knownHandle}
      onLink={w.socialActions.onLink}
      onAuthor={w.profiles.openById}
      onMention={w.profiles.openByHandle}
      renderCard={w.eventViews.renderCard}
      composerMenu={w.eventViews.composerMenu}
    />
  );
}

function EmptyView() {
  return (
    <div className="main-empty-head">
      {useWorkspace().showButton}
      <p className="hint">Выберите канал слева.</p>
    </div>
  );
}

/** Each thing the main area can show, by the name `mainViewOf` picks. */
export const MAIN_VIEWS = {
  myEvents: MyEventsView,
  home: HomeView,
  voiceRoom: VoiceRoomView,
  schedule: ScheduleView,
  textChannel: TextChannelMain,
  empty: EmptyView,
  nothing: () => null,
} satisfies Record<MainViewName, ComponentType>;
