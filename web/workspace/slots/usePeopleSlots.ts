import { useProfileCards } from "../../social/profile/useProfileCards";
import { useIdleDetector } from "../../social/status/useIdleDetector";
import { useStatusMenu } from "../../social/status/useStatusMenu";
import { isAfkChannel } from "../isAfkChannel";
import { useWorkspacePeople } from "../people/useWorkspacePeople";
import type { WorkspaceBase } from "../workspaceBase";
import type { SocialSlots } from "./useSocialSlots";

/** People: selecting them for a party, their profile cards, and the user's own status. */
export function usePeopleSlots(
  base: WorkspaceBase,
  { social, socialActions }: SocialSlots,
) {
  const { api, ws, me, voice, inVoice, ownVoiceChannel, openSettings } = base;
  const workspacePeople = useWorkspacePeople({
    api,
    ws,
    meId: me.id,
    myMember: base.myMember,
    perms: base.perms,
    voiceChannel: ownVoiceChannel,
    participants: voice.state.participants,
    join: base.join,
  });
  const profiles = useProfileCards({
    api,
    me,
    detail: base.detail,
    social,
    actions: socialActions,
    voice,
    voiceChannelId: base.ownVoiceChannelId,
    join: base.join,
    callItems: (userId) => workspacePeople.selection.partyItems([userId]),
    linkedHandle: base.profileHandle,
    onLinkedHandled: base.onProfileHandled,
    onEditProfile: () => openSettings("profile"),
  });
  const inAfk =
    inVoice &&
    base.voiceChannel !== null &&
    isAfkChannel(base.voiceChannel, ws.communities);
  useIdleDetector(ws.reportIdle, inVoice && !inAfk);
  const statusMenu = useStatusMenu({
    api,
    me,
    onMe: base.onMe,
    onProfile: () => openSettings("profile"),
  });
  return { workspacePeople, profiles, statusMenu };
}
