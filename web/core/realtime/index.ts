export { useRealtime } from "./useRealtime";
export { RealtimeStore, LAST_COMMUNITY_KEY } from "./realtimeStore";
export type {
  MessagesEntry,
  RealtimeState,
  RealtimeView,
  SocketEvent,
  Subscriber,
  VoiceAction,
} from "./realtimeTypes";
export { EVENTS_RECONNECT_DELAYS, backoffDelay } from "./backoff";
export { presenceOf, withPresence } from "./presence";
export { applyVoiceEvent, dropStaleConnecting } from "./voiceOccupants";
export { mergeMembers } from "./members";
