import { useEffect, useMemo, useReducer, useRef } from "react";
import { feedbackSnapshot } from "./feedbackSnapshot";
import { VoiceEngineCore, type VoiceEngineDeps } from "./voiceEngineCore";
import type { VoiceEngine } from "./voiceEngineTypes";
import { createMicProcessor } from "../mic/createMicProcessor";
import {
  createLevelerNode,
  sharedAudioContext,
} from "../mic/sharedAudioContext";

/** The page's own audio: the microphone chain, the shared context and the levelers. */
const BROWSER_AUDIO: Partial<VoiceEngineDeps> = {
  audioContext: sharedAudioContext,
  createMicProcessor,
  createLevelerNode,
};

/** The signed-in page's one voice engine; `deps` replace its room, devices or sounds. */
export function useVoiceEngine(
  deps: Partial<VoiceEngineDeps> = {},
): VoiceEngine {
  const [, render] = useReducer((count: number) => count + 1, 0);
  const coreRef = useRef<VoiceEngineCore | null>(null);
  coreRef.current ??= new VoiceEngineCore(
    { ...BROWSER_AUDIO, ...deps },
    render,
  );
  const core = coreRef.current;
  const depsRef = useRef(deps);
  // Meters subscribe in effects keyed on these: new ones on every render would end and start
  // every subscription (and the meter's history) with each render of the call.
  const levels = useMemo<VoiceEngine["levels"]>(
    () => ({
      subscribe: (handler) => core.levels.subscribeLevels(handler),
      get: (identity) => core.levels.level(identity),
    }),
    [core],
  );
  const subscribeMicLevel = useMemo<VoiceEngine["subscribeMicLevel"]>(
    () => (handler) => core.mic.subscribeLevel(handler),
    [core],
  );

  useEffect(() => () => core.end(), [core]);
  // Tracks come and go with renders; the level monitor follows them.
  useEffect(() => core.syncLevels());

  return {
    state: core.state(),
    speaking: core.speaking,
    figures: core.figures,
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
    startDiagnostics: core.recordings.startDiagnostics,
    recordForReport: core.recordings.recordForReport,
    feedbackSnapshot: () =>
      feedbackSnapshot(
        core,
        // Only a room has made the shared context; a report must not start one.
        core.room
          ? (depsRef.current.audioContext ?? sharedAudioContext)()
          : null,
      ),
    setRetroAudio: core.setRetroAudio,
    dumpRetroAudio: core.recordings.dumpRetro,
    subscribeMicLevel,
    levels,
    stopDiagnostics: core.recordings.stopDiagnostics,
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
    keys: core,
  };
}
