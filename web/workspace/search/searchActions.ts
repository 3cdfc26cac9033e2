import type { SearchAction } from "./searchScopes";

/** What the workspace's commands in the palette depend on and call. */
export interface SearchActionSources {
  inVoice: boolean;
  micEnabled: boolean;
  deafened: boolean;
  toggleMic: () => void;
  toggleDeafen: () => void;
  leaveVoice: () => void;
  /** Present when the user may make a party here. */
  createParty?: () => void;
  /** Present when the user may invite to the community. */
  invite?: () => void;
  guest: boolean;
  showFriends: () => void;
  openSettings: (tab: "voice" | "app") => void;
  /** Present for closed-test users. */
  openFeedback?: () => void;
}

/** The workspace's commands as the palette offers them, in their fixed order. */
export function searchActions(s: SearchActionSources): SearchAction[] {
  const list: (SearchAction | false | undefined)[] = [
    s.inVoice && {
      id: "mic",
      title: s.micEnabled ? "Выключить микрофон" : "Включить микрофон",
      icon: s.micEnabled ? "micOff" : "mic",
      run: s.toggleMic,
    },
    s.inVoice && {
      id: "sound",
      title: s.deafened ? "Включить звук" : "Выключить звук",
      icon: s.deafened ? "headphones" : "headphonesOff",
      run: s.toggleDeafen,
    },
    s.inVoice && {
      id: "leave",
      title: "Отключиться от голоса",
      icon: "hangUp",
      run: s.leaveVoice,
    },
    s.createParty && {
      id: "party",
      title: "Создать пати",
      icon: "users",
      run: s.createParty,
    },
    s.invite && {
      id: "invite",
      title: "Пригласить в сообщество",
      icon: "userPlus",
      run: s.invite,
    },
    !s.guest && {
      id: "dm",
      title: "Друзья и личные сообщения",
      icon: "message",
      run: s.showFriends,
    },
    {
      id: "settings",
      title: "Настройки",
      icon: "sliders",
      run: () => s.openSettings("voice"),
    },
    {
      id: "design",
      title: "Сменить дизайн",
      icon: "app",
      run: () => s.openSettings("app"),
    },
    s.openFeedback && {
      id: "feedback",
      title: "Сообщить о проблеме",
      icon: "bug",
      keys: "Ctrl Shift B",
      run: s.openFeedback,
    },
  ];
  return list.filter((a): a is SearchAction => Boolean(a));
}
