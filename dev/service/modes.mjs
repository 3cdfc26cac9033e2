// Failure modes the tests switch on through the control endpoint.
export function defaultModes() {
  return {
    /** Every API connection is dropped without an answer, health checks too. */
    down: false,
    /** Every API answer waits this long. */
    slowMs: 0,
    /** A text: every API call answers 426 with it as the detail; "" answers 426 without one. */
    outdated: null,
    /** Voice tokens answer 423, as for a full channel. */
    voiceFull: false,
    /** The socket takes "view" frames without answering, like an older service. */
    dropViewAnswer: false,
    /** How long a freed place is held for the first in a channel's queue. */
    queueOfferSeconds: 60,
    /** Problem reports are refused with 503, as by a service whose report store is down. */
    feedbackDown: false,
  };
}

// Looked up by the names a test sends: a Map, so "constructor" is no mode.
const CHECKS = new Map(
  Object.entries({
    down: (v) => typeof v === "boolean",
    slowMs: (v) => Number.isInteger(v) && v >= 0 && v <= 60_000,
    outdated: (v) => v === null || typeof v === "string",
    voiceFull: (v) => typeof v === "boolean",
    dropViewAnswer: (v) => typeof v === "boolean",
    queueOfferSeconds: (v) => Number.isInteger(v) && v >= 0 && v <= 3600,
    feedbackDown: (v) => typeof v === "boolean",
  }),
);

/** Checks a requested change; returns a problem text or null. */
export function modeProblem(change) {
  if (typeof change !== "object" || change === null || Array.isArray(change))
    return "ожидается объект";
  for (const [key, value] of Object.entries(change)) {
    const check = CHECKS.get(key);
    if (!check) return `неизвестный режим ${key}`;
    if (!check(value)) return `неверное значение режима ${key}`;
  }
  return null;
}

/** The modes with a checked change laid over them, copied key by key. */
export function withModes(modes, change) {
  const next = { ...modes };
  for (const key of CHECKS.keys())
    if (Object.hasOwn(change, key)) next[key] = change[key];
  return next;
}
