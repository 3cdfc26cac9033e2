import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { DEFAULT_AUDIO_SETTINGS } from "../settings/audioSettings";

/** A connected voice state as the microphone test reads it: in a channel, microphone on. */
export const checkState = (
  over: Partial<VoiceEngine["state"]> = {},
): VoiceEngine["state"] =>
  ({
    connectionState: "connected",
    deafened: false,
    micWanted: true,
    micEnabled: true,
    serverMuted: false,
    inputMode: "voice",
    pttKey: null,
    pttGlobal: false,
    activeInputDevice: "default",
    inputDevices: [],
    audioSettings: DEFAULT_AUDIO_SETTINGS,
    diagnostics: { status: "idle", elapsedSec: 0 },
    ...over,
  }) as VoiceEngine["state"];
