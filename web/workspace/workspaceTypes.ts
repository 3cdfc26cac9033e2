/** The workspace's exclusive dialogs: at most one is open. */
export type WorkspaceDialog =
  | "micSetup"
  | "betaWelcome"
  | "feedback"
  | "invite"
  | "settings"
  | "community"
  | "channel"
  | "roles"
  | "audit"
  | "bans"
  | "leave"
  | "afk"
  | "badges"
  | "logout";

/** The home area that replaces the community on the left. */
export type HomeView =
  { kind: "friends" } | { kind: "events" } | { kind: "dm"; chatId: string };

/** What the main area shows inside a community. */
export interface WorkspaceView {
  kind: "text" | "voice" | "schedule";
}
