import { useCallback, useState } from "react";
import { useDesign } from "../kit";
import { useLayoutPrefs } from "../core/chrome/layoutStore";
import { useNavDrawerOpen } from "../core/chrome/navDrawer";
import { useNarrowLayout } from "../core/chrome/useNarrowLayout";
import { effectivePermissions, hasPermission } from "../core/permissions";
import type { Channel } from "../core/records/communities";
import type { SettingsTabId } from "../social/settings/settingsTabs";
import { isMicSetupDone } from "../voice";
import { stageParticipants } from "../voice/stage/placeholders";
import { initialDialog } from "./initialDialog";
import { useWorkspaceNav } from "./nav/useWorkspaceNav";
import type { WorkspaceBase, WorkspaceProps } from "./workspaceBase";
import type { WorkspaceDialog } from "./workspaceTypes";

/** The workspace's own state and what it derives on every render from what it is handed. */
export function useWorkspaceBase(props: WorkspaceProps): WorkspaceBase {
  const { me, ws, voice, voiceChannel, onJoinVoice } = props;
  const [dialog, setDialog] = useState<WorkspaceDialog | null>(() => {
    const name = initialDialog(me, isMicSetupDone());
    return name && { name };
  });
  const inVoice =
    voice.state.connectionState !== "disconnected" && voiceChannel !== null;
  const ownVoiceChannel = inVoice ? voiceChannel : null;
  const ownVoiceChannelId = ownVoiceChannel?.id ?? null;
  const { nav, go } = useWorkspaceNav({
    ws,
    onJoinVoice,
    voiceChannelId: ownVoiceChannelId,
  });

  const detail = ws.detail;
  const myMember = detail?.members?.find((m) => m.user.id === me.id) ?? null;
  const perms = detail ? effectivePermissions(detail, myMember) : 0;
  const textChannel =
    detail?.channels.find(
      (c) => c.id === ws.textChannelId && c.kind === "text",
    ) ?? null;
  // The detail's copy of the channel is the fresher one while its community is on screen.
  const stage = ownVoiceChannel
    ? stageParticipants(
        voice.state,
        { id: me.id, name: me.display_name },
        (
          detail?.channels.find((c) => c.id === ownVoiceChannel.id) ??
          ownVoiceChannel
        ).voice ?? [],
      )
    : voice.state.participants;
  const design = useDesign();
  const narrow = useNarrowLayout();
  const drawerOpen = useNavDrawerOpen();
  const layout = useLayoutPrefs();
  const openDialog = useCallback((d: WorkspaceDialog) => setDialog(d), []);
  const closeDialog = useCallback(() => setDialog(null), []);
  return {
    ...props,
    inVoice,
    ownVoiceChannel,
    ownVoiceChannelId,
    detail,
    myMember,
    perms,
    textChannel,
    stage,
    canInvite: detail !== null && hasPermission(perms, "create_invites"),
    canCall: detail !== null && hasPermission(perms, "create_party"),
    design2: design === "v2-light",
    narrow,
    drawerOpen,
    layout,
    chatOnScreen:
      !(nav.view.kind === "voice" && inVoice) &&
      nav.view.kind !== "schedule" &&
      textChannel !== null,
    nav,
    go,
    dialog,
    openDialog,
    closeDialog,
    openSettings: (tab: SettingsTabId) => setDialog({ name: "settings", tab }),
    openInvite: (channel: Channel | null = null) =>
      setDialog({ name: "invite", channel }),
    join: (channel: Channel) => go({ type: "join", channel }),
  };
}
