export { AFK_POLL_MS, idleMs, shouldGoAfk } from "./afkRules";
export { useAfkMover } from "./useAfkMover";
