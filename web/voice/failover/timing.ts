import type { DelayRange } from "../engine/backoff";

export const FAILOVER_TIMING = {
  /** First check after the client starts reconnecting: its own retry gets this long first. */
  checkMs: [2500, 3500] as DelayRange,
  /** Next check or verify while the server still looks doubtful. */
  recheckMs: [3000, 6000] as DelayRange,
  /** Trouble without a word from the service this long: the service is unreachable too. */
  offlineMs: 8000,
  /** Longest wait for the service's token answer. */
  askMs: 8000,
  /** Retry after a failed step. */
  retryMs: [1000, 3000] as DelayRange,
  giveUpMs: 90000,
} as const;

export const PROBE_LIMIT_MS = 2500;
export const QUIET_MS = 3000;
export const SILENCE_CHECK_MS = 1000;
export const LEAVE_LIMIT_MS = 1000;

/** A move gives up quickly: the watchdog has other servers to try. */
export const RELOCATION_CONNECT_OPTIONS = {
  websocketTimeout: 6000,
  peerConnectionTimeout: 10000,
  maxRetries: 0,
} as const;
