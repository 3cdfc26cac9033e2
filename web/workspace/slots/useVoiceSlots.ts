import { isDesktop } from "../../core/bridge";
import { hasPermission } from "../../core/permissions";
import { useVoiceControls } from "../../voice/bar/useVoiceControls";
import { codecLabel } from "../../voice/settings/audioSettings";
import { lastVoiceChannel } from "../lastVoiceChannel";
import type { WorkspaceBase } from "../workspaceBase";
import type { useEventSlots } from "./useEventSlots";
import type { useVoiceStatusSlots } from "./useVoiceStatusSlots";

type EventSlots = ReturnType<typeof useEventSlots>;
type StatusSlots = ReturnType<typeof useVoiceStatusSlots>;

/**
 * The voice bar, its strips and the pill. The sidebar holds the bar in the classic design;
 * the trial design and narrow windows put it under the main view, or the pill in a text
 * channel's header.
 */
export function useVoiceSlots(
  base: WorkspaceBase,
  { people }: Pick<EventSlots, "people">,
  {
    restrictions,
    voiceServer,
  }: Pick<StatusSlots, "restrictions" | "voiceServer">,
) {
  const { voice, nav, detail, go } = base;
  const overlay = isDesktop
    ? { open: base.overlayOpen, toggle: base.onToggleOverlay }
    : undefined;
  const voiceControls = useVoiceControls({
    voice,
    side: base.side,
    queue: base.queue,
    detail,
    canWhisper: hasPermission(base.perms, "priority_speaker"),
    voiceChannel: base.ownVoiceChannel,
    people,
    meId: base.me.id,
    design2: base.design2,
    textOnScreen:
      nav.home === null &&
      nav.view.kind === "text" &&
      base.textChannel !== null,
    lastChannel: lastVoiceChannel({
      voiceChannelId: base.ownVoiceChannelId,
      lastVoiceChannelId: nav.lastVoiceChannelId,
      detail,
      rejoinOffered: base.rejoinChannelName !== null,
    }),
    overlay,
    micBlocked: restrictions.micBlocked,
    ownNet: {
      server: voiceServer.label,
      codec: codecLabel(voice.state.audioSettings.quality),
      onServer: voiceServer.openDialog,
    },
    onNetOpen: voiceServer.refresh,
    onOpen: () => go({ type: "voiceRoom" }),
    onOpenSettings: base.openSettings,
    onLeave: base.onLeaveVoice,
    onJoin: base.join,
  });
  return { overlay, voiceControls };
}
