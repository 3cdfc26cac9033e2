/** The home area that replaces the community on the left. */
export type HomeView =
  { kind: "friends" } | { kind: "events" } | { kind: "dm"; chatId: string };
