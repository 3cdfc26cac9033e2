import { isRecord, readJson, writeKey } from "./storage";

const VOLUMES_KEY = "ramb-lora:volumes";
const KEEP = 500;

/** Identity → playback volume 0..2; the map's order is the order the entries were set. */
export type Volumes = Map<string, number>;

export function loadVolumes(): Volumes {
  const stored = readJson(VOLUMES_KEY);
  const volumes: Volumes = new Map();
  if (!isRecord(stored)) return volumes;
  for (const [identity, value] of Object.entries(stored))
    if (typeof value === "number" && value >= 0 && value <= 2)
      volumes.set(identity, value);
  return volumes;
}

// Only changed volumes are worth the space, and only the most recently set ones: the map's
// order is the order of setting, so the tail is what the user touched last.
export function saveVolumes(volumes: Volumes): void {
  const changed = [...volumes].filter(
    ([, value]) => Math.abs(value - 1) > 0.001,
  );
  writeKey(
    VOLUMES_KEY,
    JSON.stringify(Object.fromEntries(changed.slice(-KEEP))),
  );
}
