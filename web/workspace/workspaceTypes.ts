import type { Channel, Member } from "../core/records/communities";
import type { SettingsTabId } from "../social/settings/settingsTabs";

/**
 * The workspace's exclusive dialogs with what each is about: at most one is open. The
 * dialog host renders each name from its table, so a name without a dialog fails to compile.
 */
export type WorkspaceDialog =
  | { name: "micSetup" }
  | { name: "betaWelcome" }
  | { name: "feedback" }
  /** A community invite, or one into a voice channel. */
  | { name: "invite"; channel: Channel | null }
  | { name: "settings"; tab: SettingsTabId }
  | { name: "community" }
  | { name: "channel"; kind: Channel["kind"] }
  | { name: "rename"; channel: Channel }
  | { name: "delete"; channel: Channel }
  | { name: "access"; channel: Channel }
  | { name: "limit"; channel: Channel }
  | { name: "roles" }
  | { name: "audit" }
  | { name: "bans" }
  | { name: "afk" }
  | { name: "badges" }
  | { name: "timeout"; member: Member }
  | { name: "ban"; member: Member }
  | { name: "leave" }
  | { name: "logout" };

export type WorkspaceDialogName = WorkspaceDialog["name"];

/** The dialog of one name, with what it is about. */
export type DialogOf<K extends WorkspaceDialogName> = Extract<
  WorkspaceDialog,
  { name: K }
>;

type PlainOf<D> = D extends { name: infer N }
  ? keyof D extends "name"
    ? N
    : never
  : never;

/** The dialogs that need nothing but their name, such as the community menu's rows. */
export type PlainDialogName = PlainOf<WorkspaceDialog>;

/** The home area that replaces the community on the left. */
export type HomeView =
  { kind: "friends" } | { kind: "events" } | { kind: "dm"; chatId: string };

/** What the main area shows inside a community. */
export interface WorkspaceView {
  kind: "text" | "voice" | "schedule";
}
