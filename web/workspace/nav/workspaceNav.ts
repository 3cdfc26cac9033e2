import type { HomeView, WorkspaceView } from "../workspaceTypes";

/** Where the user is in the workspace: the home area or a community's main view. */
export interface WorkspaceNavState {
  home: HomeView | null;
  view: WorkspaceView;
  /** The voice channel the user is in now, as the navigation last learned it. */
  voiceChannelId: string | null;
  /** The last voice channel the user was in during this page's life. */
  lastVoiceChannelId: string | null;
}

/** What moves the user around; the layout's controls dispatch these. */
export type WorkspaceNavMessage =
  /** Show this home view. */
  | { type: "home"; home: HomeView }
  /** Open the home area on the friends page, unless a home view already shows. */
  | { type: "friends" }
  /** Back to the community from the home area, as choosing a community does. */
  | { type: "leaveHome" }
  /** The main view inside the community, from the channel map. */
  | { type: "view"; view: WorkspaceView }
  /** A text channel was opened from a toast, a jump or the search. */
  | { type: "textChannel" }
  /** The community's schedule. */
  | { type: "schedule" }
  /** The user's own voice room, from the voice bar, the pill or a jump. */
  | { type: "voiceRoom" }
  /** A voice channel is being joined. */
  | { type: "join" }
  /** The voice channel the user is in changed (null: none). */
  | { type: "voice"; channelId: string | null };

export function initialNav(voiceChannelId: string | null): WorkspaceNavState {
  return {
    home: null,
    view: { kind: voiceChannelId !== null ? "voice" : "text" },
    voiceChannelId,
    lastVoiceChannelId: voiceChannelId,
  };
}

const inCommunity = (
  state: WorkspaceNavState,
  kind: WorkspaceView["kind"],
): WorkspaceNavState => ({ ...state, home: null, view: { kind } });

/** The workspace's navigation: pure, so each move is a row of its table of cases. */
export function workspaceNav(
  state: WorkspaceNavState,
  message: WorkspaceNavMessage,
): WorkspaceNavState {
  switch (message.type) {
    case "home":
      return { ...state, home: message.home };
    case "friends":
      return state.home ? state : { ...state, home: { kind: "friends" } };
    case "leaveHome":
      return state.home ? { ...state, home: null } : state;
    case "view":
      return { ...state, view: message.view };
    case "textChannel":
      return inCommunity(state, "text");
    case "schedule":
      return inCommunity(state, "schedule");
    case "voiceRoom":
      return inCommunity(state, "voice");
    case "join":
      return { ...state, view: { kind: "voice" } };
    case "voice": {
      const { channelId } = message;
      if (channelId === state.voiceChannelId) return state;
      // Entering voice shows the room; leaving it falls back to the text channel.
      const entered = channelId !== null;
      const view =
        entered === (state.voiceChannelId !== null)
          ? state.view
          : ({ kind: entered ? "voice" : "text" } as const);
      return {
        ...state,
        view,
        voiceChannelId: channelId,
        lastVoiceChannelId: channelId ?? state.lastVoiceChannelId,
      };
    }
  }
}
