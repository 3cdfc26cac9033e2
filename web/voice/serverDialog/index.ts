// The voice server dialog as the rest of the client sees it.
export { VoiceServerDialog, type VoiceServerApi } from "./VoiceServerDialog";
export { VoiceServerButton } from "./VoiceServerButton";
export { measureRoundTrip } from "./measureRoundTrip";
export { voiceNodeLabels } from "./voiceNodeLabels";
