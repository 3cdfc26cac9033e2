import type { HomeView, WorkspaceView } from "../workspaceTypes";

export type MainViewName =
  | "myEvents"
  | "home"
  | "voiceRoom"
  | "schedule"
  | "textChannel"
  | "empty"
  | "nothing";

interface MainViewInput {
  home: HomeView | null;
  view: WorkspaceView;
  /** In voice, with the voice channel known. */
  inVoice: boolean;
  hasDetail: boolean;
  hasTextChannel: boolean;
}

/** What the main area shows: the first of these that applies. */
export function mainViewOf(s: MainViewInput): MainViewName {
  if (s.home) return s.home.kind === "events" ? "myEvents" : "home";
  if (s.view.kind === "voice" && s.inVoice) return "voiceRoom";
  if (s.view.kind === "schedule" && s.hasDetail) return "schedule";
  if (s.hasTextChannel) return "textChannel";
  return s.hasDetail ? "empty" : "nothing";
}
