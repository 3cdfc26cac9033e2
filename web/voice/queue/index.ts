// The voice queue as the rest of the client sees it.
export { useVoiceQueue, type VoiceQueue } from "./useVoiceQueue";
export type { QueueState } from "./voiceQueueCore";
export { queueAheadText } from "./queueTexts";
