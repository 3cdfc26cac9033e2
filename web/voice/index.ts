// The voice subsystem as the rest of the client sees it.
export { useVoiceEngine } from "./engine/useVoiceEngine";
export type {
  VoiceConnectExtras,
  VoiceEngine,
  VoiceFeedbackSnapshot,
} from "./engine/voiceEngineTypes";
export type { VoiceEngineDeps } from "./engine/voiceEngineCore";
export {
  ATTR_DEAFENED,
  WHISPER_PREFIX,
  type HotkeyAction,
  type OwnStats,
  type ParticipantView,
  type VoiceState,
  type WhisperSpeaker,
} from "./engine/voiceState";
export { UNREACHABLE_ONLY_YOU_TEXT } from "./engine/voiceTexts";
export { backoffDelay, type DelayRange } from "./engine/backoff";
export * from "./settings/audioSettings";
export * from "./settings/roomOptions";
export * from "./settings/inputPrefs";
export { loadVolumes, saveVolumes, type Volumes } from "./settings/volumes";
export {
  clearRejoin,
  loadRejoin,
  saveRejoin,
  type RejoinInfo,
} from "./settings/rejoin";
export { SOUND_CUES, type SoundCue } from "./sounds/soundCues";
export { playSound } from "./sounds/playSound";
export {
  loadSoundPrefs,
  saveSoundPrefs,
  type SoundPrefs,
} from "./sounds/soundPrefs";
export {
  FailoverWatchdog,
  type FailoverTarget,
} from "./failover/failoverWatchdog";
export { probeMediaServer } from "./failover/probeMediaServer";
export {
  isFinalDisconnectReason,
  isRefusal,
} from "./failover/disconnectReasons";
export { createMicProcessor } from "./mic/createMicProcessor";
export {
  createLevelerNode,
  setLevelerEnabled,
  sharedAudioContext,
} from "./mic/sharedAudioContext";
export * from "./stats";
