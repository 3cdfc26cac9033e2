// The signed-in half of the composition root, downloaded once a user is signed in: the login
// screen does not pay for the workspace and the voice engine.
export { useVoiceEngine } from "../voice";
export { useVoiceHotkeys } from "../voice/hotkeys";
export { useVoiceQueue } from "../voice/queue";
export { useSideVoice } from "../voice/side";
export { Workspace } from "../workspace/Workspace";
