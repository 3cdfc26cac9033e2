import { useEffect, useMemo, useReducer, useRef } from "react";
import { logEvent } from "../../core/journal/journal";
import type { ChannelRef, SideVoiceArgs } from "../../core/signedIn/features";
import { toast } from "../../kit";
import { bindingLabel } from "../hotkeys/bindingLabel";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import type {
  HotkeyAction,
  SideAction,
  WhisperSpeaker,
} from "../engine/voiceState";
import { voiceReconnectPolicy } from "../engine/reconnectPolicy";
import { createMicProcessor } from "../mic/createMicProcessor";
import {
  createLevelerNode,
  sharedAudioContext,
} from "../mic/sharedAudioContext";
import { createLazyLiveKitRoom } from "../room/lazyLiveKitRoom";
import type { CreateVoiceRoom, LocalMicTrack } from "../room/voiceRoom";
import { playSound } from "../sounds/playSound";
import { sideCapture } from "./sideCapture";
import type { SideDeps } from "./sideDeps";
import { SideVoiceCore } from "./sideVoiceCore";
import type { CommandState } from "./commandChannel";
import type { WhisperTarget } from "./whisperTargetStore";

/** The rooms beside the main one, as the signed-in page uses them (prop `side`). */
export interface SideVoice {
  commandChannel: { id: string; name: string } | null;
  commandChannelId: string | null;
  commandState: CommandState;
  commandSpeakers: ReadonlySet<string>;
  commandCanSpeak: boolean;
  listenCommand(channel: ChannelRef): void;
  stopCommand(): Promise<void>;
  relocateCommand(): void;
  whisperTarget: WhisperTarget | null;
  setWhisperTarget(target: WhisperTarget | null): void;
  talking: SideAction | null;
  whispers: WhisperSpeaker[];
  stopAll(): Promise<void>;
  /** The same as stopAll: what the signed-in root calls on logout. */
  stop(): Promise<void>;
  audioRef: { current: HTMLElement | null };
  micTrackSettings(): MediaTrackSettings[];
  micTracks(): LocalMicTrack[];
  keyHint(action: HotkeyAction): string | null;
}

/** What tests replace: the rooms and the page's audio. */
export type SideVoiceOverrides = Partial<
  Pick<
    SideDeps,
    | "audioContext"
    | "createMicProcessor"
    | "createLevelerNode"
    | "probe"
    | "failover"
  >
> & { createRoom?: CreateVoiceRoom };

export function useSideVoice(
  { api, voice, communityId }: SideVoiceArgs<VoiceEngine>,
  overrides: SideVoiceOverrides = {},
): SideVoice {
  const [, render] = useReducer((n: number) => n + 1, 0);
  const live = useRef(voice);
  live.current = voice;
  const audioRef = useRef<HTMLElement | null>(null);
  const coreRef = useRef<SideVoiceCore | null>(null);
  coreRef.current ??= new SideVoiceCore(
    {
      api,
      createRoom: createLazyLiveKitRoom,
      audioContext: sharedAudioContext,
      createMicProcessor,
      reconnectPolicy: voiceReconnectPolicy,
      capture: () => sideCapture(live.current.state),
      mainConnected: () => live.current.state.connectionState === "connected",
      createLevelerNode,
      levelerOn: () => live.current.state.audioSettings.leveler,
      deafened: () => live.current.state.deafened,
      volumeFor: (identity) => live.current.volumeFor(identity),
      mainWhispers: () =>
        new Set(live.current.state.whispers.map((w) => w.identity)),
      toast,
      playSound,
      log: logEvent,
      warn: (text, data) => console.warn(text, data),
      changed: render,
      ...overrides,
    },
    () => audioRef.current,
  );
  const core = coreRef.current;
  const connected = voice.state.connectionState === "connected";

  useEffect(() => {
    voice.setSideKeyHandler(core.onSideKey);
    return () => voice.setSideKeyHandler(null);
  }, [voice, core]);
  useEffect(() => () => core.end(), [core]);
  useEffect(() => core.setCommunity(communityId), [core, communityId]);
  const target = core.whisper.target;
  useEffect(() => core.setMainConnected(connected), [core, connected, target]);
  const captureKey = sideCapture(voice.state).key;
  useEffect(() => {
    core.settingsChanged().catch(() => {});
  }, [core, captureKey]);
  // Deafening, volumes and the main room's whisperers change what the command room plays.
  useEffect(() => core.command.applyVolumes());

  const channel = core.command.channel;
  const commandSpeakers = core.command.speakers();
  const whispers = core.whispers();
  const { command, whisper } = voice.state.hotkeys;
  // One object while nothing it shows moved: the channel map renders only for its own data.
  const shown = JSON.stringify([
    channel,
    core.command.state,
    [...commandSpeakers],
    core.command.canSpeak,
    target,
    core.talking,
    whispers,
    command,
    whisper,
  ]);
  return useMemo<SideVoice>(
    () => ({
      commandChannel: channel,
      commandChannelId: channel?.id ?? null,
      commandState: core.command.state,
      commandSpeakers,
      commandCanSpeak: core.command.canSpeak,
      listenCommand: (c) => core.listenCommand(c),
      stopCommand: () => core.command.stop(),
      relocateCommand: () => core.command.relocateNow(),
      whisperTarget: target,
      setWhisperTarget: (t) => core.setWhisperTarget(t),
      talking: core.talking,
      whispers,
      stopAll: () => core.stopAll(),
      stop: () => core.stopAll(),
      audioRef,
      micTrackSettings: () => core.micTracks().map((t) => t.sourceSettings()),
      micTracks: () => core.micTracks(),
      keyHint: (action) => {
        const binding = live.current.state.hotkeys[action];
        return binding ? bindingLabel(binding) : null;
      },
    }),
    // `shown` stands for everything the object carries from the core.
    [core, shown],
  );
}
