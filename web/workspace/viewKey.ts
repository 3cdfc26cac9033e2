import type { HomeView, WorkspaceView } from "./workspaceTypes";

interface ViewKeyInput {
  home: HomeView | null;
  view: WorkspaceView;
  inVoice: boolean;
  communityId: string | null;
  voiceChannelId: string | null;
  textChannelId: string | null;
}

/** Names what the main area shows; a change of it is a navigation. */
export function viewKey({
  home,
  view,
  inVoice,
  communityId,
  voiceChannelId,
  textChannelId,
}: ViewKeyInput): string {
  if (home)
    return home.kind === "dm" ? `home:${home.chatId}` : `home:${home.kind}`;
  if (view.kind === "schedule") return `schedule:${communityId ?? ""}`;
  if (view.kind === "voice" && inVoice) return `voice:${voiceChannelId ?? ""}`;
  return `text:${textChannelId ?? ""}`;
}
