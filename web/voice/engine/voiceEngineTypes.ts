import type { VoiceToken } from "../../core/records/voice";
import type { FiguresFeed, SpeakingFeed } from "../../core/signedIn/features";
import type { AudioSettings } from "../settings/audioSettings";
import type { InputMode } from "../settings/roomOptions";
import type { LocalMicTrack } from "../room/voiceRoom";
import type { MicLevelReport } from "./micProcessorSeam";
import type { HotkeyAction, SideAction, VoiceState } from "./voiceState";
import type { HotkeyEngine } from "../hotkeys/hotkeyEngine";
import type { RetroArchive } from "../recordings/recordingTypes";

export interface VoiceConnectExtras {
  /** The channel's other media servers. */
  urls?: string[];
  /** A fresh token for the same channel; without it the room runs without failover. */
  refresh?: (unreachable?: string) => Promise<VoiceToken>;
}

export interface VoiceFeedbackSnapshot {
  connected: boolean;
  state: string;
  room: string;
  settings: AudioSettings;
  inputMode: InputMode;
  deafened: boolean;
  mutedByUser: boolean;
  micEnabled: boolean;
  mayPublish?: boolean;
  activeInput?: string;
  activeOutput?: string;
  devices: { kind: string; label: string; default?: string }[];
  micTrack: {
    label: string;
    source: MediaTrackSettings;
    processor?: string;
  } | null;
  audioContext: {
    sampleRate: number;
    state: string;
    baseLatencyMs: number;
    outputLatencyMs: number;
  } | null;
  denoiserLoad: VoiceState["denoiserLoad"];
  participants: {
    identity: string;
    name: string;
    volume: number;
    attributes: Record<string, string>;
    tracks: { source: string; subscribed: boolean; muted: boolean }[];
  }[];
  error: string | null;
}

export interface LevelFeed {
  subscribe(handler: () => void): () => void;
  get(identity: string): number | undefined;
}

/** The voice engine as the signed-in page and the workspace see it (prop `voice`). */
export interface VoiceEngine {
  state: VoiceState;
  speaking: SpeakingFeed;
  figures: FiguresFeed;
  audioContainerRef: { current: HTMLElement | null };
  connect(
    url: string,
    token: string,
    extras?: VoiceConnectExtras,
  ): Promise<void>;
  disconnect(): Promise<void>;
  relocateNow(): void;
  toggleMic(): Promise<void>;
  toggleDeafen(): Promise<void>;
  setParticipantVolume(identity: string, volume: number): void;
  setInputMode(mode: InputMode): Promise<void>;
  setHotkey(action: HotkeyAction, binding: string | null): void;
  setReadyKeyHandler(handler: ((ready: boolean) => void) | null): void;
  switchInputDevice(deviceId: string): Promise<void>;
  refreshDevices(askPermission?: boolean): Promise<void>;
  setAudioSettings(next: AudioSettings): Promise<void>;
  startDiagnostics(): Promise<void>;
  recordForReport(
    seconds: number,
    signal?: AbortSignal,
  ): Promise<{ fileName: string; data: Uint8Array }>;
  feedbackSnapshot(): Promise<VoiceFeedbackSnapshot>;
  setRetroAudio(on: boolean): void;
  dumpRetroAudio(): Promise<RetroArchive | null>;
  subscribeMicLevel(handler: (report: MicLevelReport) => void): () => void;
  levels: LevelFeed;
  stopDiagnostics(): Promise<void>;
  setSideKeyHandler(
    handler: ((action: SideAction, pressed: boolean) => void) | null,
  ): void;
  volumeFor(identity: string): number;
  micTrackSettings(): MediaTrackSettings | null;
  micTracks(): LocalMicTrack[];
  clearError(): void;
  /** The side the hotkey actions drive (registration, push-to-talk, side keys). */
  keys: HotkeyEngine;
}
