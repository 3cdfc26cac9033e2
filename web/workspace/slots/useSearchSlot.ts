import { openJumpChannel } from "../search/openJumpChannel";
import { searchActions } from "../search/searchActions";
import { useWorkspaceSearch } from "../search/useWorkspaceSearch";
import type { WorkspaceBase } from "../workspaceBase";

interface SearchSources {
  friends: Parameters<typeof useWorkspaceSearch>[0]["friends"];
  openProfile: Parameters<typeof useWorkspaceSearch>[0]["openProfile"];
  createParty: (() => void) | undefined;
  openFeedback: () => void;
}

/** The search palette with its actions, and where a found channel takes the user. */
export function useSearchSlot(base: WorkspaceBase, sources: SearchSources) {
  const { api, ws, me, voice, inVoice, go, side } = base;
  return useWorkspaceSearch({
    api,
    meId: me.id,
    ws,
    friends: sources.friends,
    open: base.searchOpen,
    onClose: base.onSearchClose,
    openProfile: sources.openProfile,
    actions: searchActions({
      inVoice,
      micEnabled: voice.state.micEnabled,
      deafened: voice.state.deafened,
      toggleMic: () => void voice.toggleMic(),
      toggleDeafen: () => void voice.toggleDeafen(),
      leaveVoice: base.onLeaveVoice,
      createParty: sources.createParty,
      invite: base.canInvite ? () => base.openInvite() : undefined,
      guest: me.is_guest,
      showFriends: () => go({ type: "friends" }),
      openSettings: base.openSettings,
      openFeedback: me.beta ? () => sources.openFeedback() : undefined,
    }),
    onChannel: (channel) =>
      openJumpChannel(channel, {
        leaveHome: () => go({ type: "leaveHome" }),
        openText: (channelId) => go({ type: "textChannel", channelId }),
        ownVoiceChannelId: base.ownVoiceChannelId,
        showVoice: () => go({ type: "view", view: { kind: "voice" } }),
        join: base.join,
        listenCommand: side
          ? (channel) => side.listenCommand(channel)
          : undefined,
      }),
  });
}
