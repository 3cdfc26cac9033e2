import { fail } from "../http.mjs";

// The desktop client's update endpoint. What it offers is set by the tests through
// `POST /__control/update`; nothing offered answers 204, as a service does for a client
// that is up to date. The answer goes whole with its length, without a length (as a proxy
// that re-chunks it does), or never (a server that took the request and stalled).

const TARGETS = new Set(["linux-x86_64", "windows-x86_64"]);
const VERSION = /^\d+\.\d+\.\d+(?:[-+][0-9A-Za-z.+-]+)?$/;
const MODES = new Set(["whole", "no-length", "stall"]);

/** An offer sent some other way than whole. */
export class UpdateAnswer {
  /** @param {unknown} release @param {string} mode */
  constructor(release, mode) {
    this.release = release;
    this.mode = mode;
  }

  /** @param {import("node:http").ServerResponse} res */
  send(res) {
    // The request stays open with nothing sent until the client gives up.
    if (this.mode === "stall") return;
    res.writeHead(200, { "Content-Type": "application/json" });
    res.end(JSON.stringify(this.release));
  }
}

export function defaultUpdates() {
  return {
    /** @type {Record<string, unknown> | null} the endpoint's JSON answer */
    release: null,
    /** How the answer is sent: "whole", "no-length" or "stall". */
    mode: "whole",
    /** Bytes of a field the client does not read, to make the answer large. */
    padding: 0,
    /** How many checks reached the endpoint. */
    requests: 0,
  };
}

/** @type {import("../router.mjs").Route[]} */
export const updateRoutes = [
  {
    method: "GET",
    path: "/api/client/updates/:target/:version",
    // The shell's updater sends no client version and no token.
    auth: "none",
    bare: true,
    handle: ({ updates, params }) => {
      if (!TARGETS.has(params.target) || !VERSION.test(params.version))
        throw fail(404, "Нет такой сборки");
      updates.requests += 1;
      if (updates.mode === "stall") return new UpdateAnswer(null, "stall");
      if (updates.release === null) return undefined;
      const release = updates.padding
        ? { ...updates.release, padding: "x".repeat(updates.padding) }
        : updates.release;
      return updates.mode === "whole"
        ? release
        : new UpdateAnswer(release, updates.mode);
    },
  },
];

/**
 * `POST /__control/update` {"release": {...} | null, "mode"?: "whole", "padding"?: 0};
 * `GET` reports it with the count.
 */
export function handleUpdateControl(service, method, change) {
  if (method === "GET") return service.updates;
  const release = change?.release;
  const mode = change?.mode ?? "whole";
  if (!MODES.has(mode))
    throw fail(422, `mode: одно из ${[...MODES].join(", ")}`);
  const padding = change?.padding ?? 0;
  if (!Number.isInteger(padding) || padding < 0 || padding > 4 << 20)
    throw fail(422, "padding: целое число байт до 4 МиБ");
  if (
    release === undefined ||
    (release !== null &&
      (typeof release !== "object" || Array.isArray(release)))
  )
    throw fail(422, "release: объект или null");
  service.updates = { ...service.updates, release, mode, padding };
  return service.updates;
}
