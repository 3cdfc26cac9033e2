import { useEffect, useReducer, useRef } from "react";
import { feedbackSnapshot } from "./feedbackSnapshot";
import { VoiceEngineCore, type VoiceEngineDeps } from "./voiceEngineCore";
import type { LevelFeed, VoiceEngine } from "./voiceEngineTypes";

// Until the level monitor exists, nobody's level is known and the server's speaking flag
// decides who is shown speaking.
const NO_LEVELS: LevelFeed = {
  subscribe: () => () => {},
  get: () => undefined,
};

const NOT_RECORDING = "Запись голоса в этой сборке недоступна";

/** The signed-in page's one voice engine; `deps` replace its room, devices or sounds. */
export function useVoiceEngine(
  deps: Partial<VoiceEngineDeps> = {},
): VoiceEngine {
  const [, render] = useReducer((count: number) => count + 1, 0);
  const coreRef = useRef<VoiceEngineCore | null>(null);
  coreRef.current ??= new VoiceEngineCore(deps, render);
  const core = coreRef.current;
  const depsRef = useRef(deps);

  useEffect(() => () => core.end(), [core]);

  return {
    state: core.state(),
    audioContainerRef: core.audioContainerRef,
    connect: core.connect,
    disconnect: core.disconnect,
    relocateNow: core.relocateNow,
    toggleMic: core.toggleMic,
    toggleDeafen: core.toggleDeafen,
    setParticipantVolume: core.setParticipantVolume,
    setInputMode: core.setInputMode,
    setHotkey: core.setHotkey,
    setReadyKeyHandler: (handler) => {
      core.readyKeyHandler = handler;
    },
    switchInputDevice: core.switchInputDevice,
    refreshDevices: core.refreshDevices,
    setAudioSettings: core.setAudioSettings,
    startDiagnostics: async () => {},
    recordForReport: () => Promise.reject(new Error(NOT_RECORDING)),
    feedbackSnapshot: () =>
      feedbackSnapshot(core, depsRef.current.audioContext?.() ?? null),
    setRetroAudio: core.setRetroAudio,
    dumpRetroAudio: async () => null,
    subscribeMicLevel: (handler) => core.mic.subscribeLevel(handler),
    levels: NO_LEVELS,
    stopDiagnostics: async () => {},
    setSideKeyHandler: (handler) => {
      core.sideKeyHandler = handler;
    },
    volumeFor: core.volumeFor,
    micTrackSettings: () =>
      core.room?.local.micTrack()?.sourceSettings() ?? null,
    micTracks: () => {
      const track = core.room?.local.micTrack();
      return track ? [track] : [];
    },
    clearError: core.clearError,
  };
}
