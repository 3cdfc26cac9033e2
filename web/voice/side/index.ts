// The side voice as the rest of the client sees it.
export { useSideVoice, type SideVoice } from "./useSideVoice";
export type { WhisperTarget } from "./whisperTargetStore";
