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
  };
}

/** Checks a requested change; returns a problem text or null. */
export function modeProblem(change) {
  if (typeof change !== "object" || change === null || Array.isArray(change))
    return "ожидается объект";
  const checks = {
    down: (v) => typeof v === "boolean",
    slowMs: (v) => Number.isInteger(v) && v >= 0 && v <= 60_000,
    outdated: (v) => v === null || typeof v === "string",
    voiceFull: (v) => typeof v === "boolean",
    dropViewAnswer: (v) => typeof v === "boolean",
  };
  for (const [key, value] of Object.entries(change)) {
    if (!(key in checks)) return `неизвестный режим ${key}`;
    if (!checks[key](value)) return `неверное значение режима ${key}`;
  }
  return null;
}
