import type { ReactNode } from "react";
import type { MenuItem } from "../../kit";
import type { Channel, CommunityDetail } from "../../core/records/communities";
import type {
  SignedInQueue,
  SignedInSideVoice,
} from "../../core/signedIn/features";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import type { StagePerson } from "../stage/tileState";
import { micMenuItems } from "../views";
import type { OwnNet } from "./NetPopover";
import { LastVoicePill } from "./LastVoicePill";
import { QueueBar } from "./QueueBar";
import { SideStrip } from "./SideStrip";
import { VoiceBar, type VoiceBarVariant } from "./VoiceBar";
import { voiceButtonTips } from "./voiceButtonTips";
import { VoicePill } from "./VoicePill";
import { whisperItems, whisperToText } from "./whisperItems";

export interface VoiceControlsArgs {
  voice: VoiceEngine;
  side: SignedInSideVoice | null;
  queue: SignedInQueue | null;
  detail: CommunityDetail | null;
  /** The user may whisper (priority speaker in the loaded community). */
  canWhisper: boolean;
  /** The voice channel the user is in, or null outside voice. */
  voiceChannel: Channel | null;
  people: ReadonlyMap<string, StagePerson>;
  meId: string;
  design2: boolean;
  /** A text channel is on screen, so the pills may stand in its header. */
  textOnScreen: boolean;
  /** The voice channel left last, offered as the way back, or null. */
  lastChannel: Channel | null;
  /** The desktop's in-game window; absent on the web. */
  overlay?: { open: boolean; toggle: (show: boolean) => void };
  micBlocked: string;
  ownNet: OwnNet;
  /** The user opened the popover about their own link. */
  onNetOpen?: () => void;
  onOpen: () => void;
  onOpenSettings: (tab: "voice" | "keys") => void;
  onLeave: () => void;
  onJoin: (channel: Channel) => void;
}

export interface VoiceControls {
  /** The command channel, whispers and the queue, over the me-bar. */
  strips: ReactNode;
  /** The voice bar in a place, or nothing while the pill stands in for it. */
  bar: (variant: VoiceBarVariant) => ReactNode;
  /** The voice pill or the last voice pill, for a text channel's header. */
  headerCenter: ReactNode;
  /** The pill stands in for the bar. */
  pillInHeader: boolean;
}

/** Voice outside the room: bar, dock, pills, side strip and queue bar, built ready to place. */
export function useVoiceControls(args: VoiceControlsArgs): VoiceControls {
  const { voice, side, detail, voiceChannel, design2, people } = args;
  const inVoice = voiceChannel !== null;
  const voiceChannelId = voiceChannel?.id ?? null;
  const pillInHeader = design2 && inVoice && args.textOnScreen;
  const ownCopy =
    voiceChannel &&
    (detail?.channels.find((c) => c.id === voiceChannel.id) ?? voiceChannel);
  const { lastChannel } = args;

  const whisper: MenuItem[] | null =
    side && detail && args.canWhisper
      ? whisperItems({
          roles: detail.roles,
          channels: detail.channels,
          ownChannelId: voiceChannelId,
          target: side.whisperTarget,
          keyLabel: side.keyHint("whisper"),
          onTarget: (target) => side.setWhisperTarget(target),
          onAssignKey: () => args.onOpenSettings("keys"),
        })
      : null;
  // In the trial design the dock carries the whisper control while it shows.
  const dockCarriesWhisper = design2 && inVoice && !pillInHeader;
  const micMenu = () => [
    ...micMenuItems(voice, () => args.onOpenSettings("voice")),
    ...(whisper ? [{ type: "separator" } as const, ...whisper] : []),
  ];

  const commandChannel = side?.commandChannel
    ? {
        id: side.commandChannel.id,
        name:
          detail?.channels.find((c) => c.id === side.commandChannel?.id)
            ?.name ?? side.commandChannel.name,
      }
    : null;
  const strips = (
    <>
      {side && (
        <SideStrip
          side={side}
          commandChannel={commandChannel}
          whisperItems={dockCarriesWhisper ? null : whisper}
          incoming={[...voice.state.whispers, ...side.whispers]}
          talking={voice.state.sideTalk}
        />
      )}
      {args.queue && <QueueBar queue={args.queue} />}
    </>
  );

  const bar = (variant: VoiceBarVariant) =>
    voiceChannel && !pillInHeader ? (
      <VoiceBar
        voice={voice}
        channelName={voiceChannel.name}
        onOpen={args.onOpen}
        onOpenSettings={() => args.onOpenSettings("voice")}
        onLeave={args.onLeave}
        micBlocked={args.micBlocked}
        ownNet={args.ownNet}
        onNetOpen={args.onNetOpen}
        variant={variant}
        whisperItems={whisper}
        whisperTo={whisperToText(side?.whisperTarget ?? null)}
        whisperTalking={voice.state.sideTalk === "whisper"}
        overlay={args.overlay}
      />
    ) : null;

  const headerCenter =
    pillInHeader && ownCopy ? (
      <VoicePill
        voice={voice}
        channel={ownCopy}
        people={people}
        meId={args.meId}
        onOpen={args.onOpen}
        onLeave={args.onLeave}
        tips={voiceButtonTips(voice, args.micBlocked)}
        micMenu={micMenu}
      />
    ) : design2 && lastChannel ? (
      <LastVoicePill
        channel={lastChannel}
        people={people}
        onBack={() => args.onJoin(lastChannel)}
      />
    ) : null;

  return { strips, bar, headerCenter, pillInHeader };
}
