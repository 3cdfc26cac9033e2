import type { AudioSettings } from "../settings/audioSettings";
import type { InputMode } from "../settings/roomOptions";
import type {
  ConnectionQualityText,
  RoomConnectionState,
} from "../room/voiceRoom";

export const WHISPER_PREFIX = "whisper:";
export const ATTR_DEAFENED = "deafened";

export type HotkeyAction =
  "ptt" | "mute" | "deafen" | "command" | "whisper" | "ready" | "notReady";

export type SideAction = "command" | "whisper";

/** Round trip and loss of one participant's connection. */
export interface OwnStats {
  rttMs?: number;
  lossPct?: number;
  inLossPct?: number;
}

export interface DiagnosticsState {
  status: "idle" | "recording" | "saving";
  elapsedSec: number;
  lastSaved?: string;
}

export interface ParticipantView {
  identity: string;
  name: string;
  isLocal: boolean;
  isSpeaking: boolean;
  micEnabled: boolean;
  deafened: boolean;
  quality: ConnectionQualityText;
  unstable: boolean;
  volume: number;
  stats: OwnStats;
}

export interface WhisperSpeaker {
  identity: string;
  userId: string;
  name: string;
  speaking: boolean;
}

export interface DenoiserLoad {
  load: number;
  underruns: number;
}

export interface VoiceState {
  connectionState: RoomConnectionState;
  participants: ParticipantView[];
  micEnabled: boolean;
  micWanted: boolean;
  deafened: boolean;
  inputMode: InputMode;
  pttActive: boolean;
  pttKey: string | null;
  pttGlobal: boolean;
  hotkeys: Record<HotkeyAction, string | null>;
  error: string | null;
  inputDevices: MediaDeviceInfo[];
  activeInputDevice: string;
  audioSettings: AudioSettings;
  ownStats: OwnStats;
  diagnostics: DiagnosticsState;
  serverMuted: boolean;
  denoiserLoad: DenoiserLoad | null;
  whispers: WhisperSpeaker[];
  sideTalk: SideAction | null;
  retroAudio: boolean;
}
