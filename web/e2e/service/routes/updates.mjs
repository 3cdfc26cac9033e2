import { fail } from "../http.mjs";

// The desktop client's update endpoint. What it offers is set by the tests through
// `POST /__control/update`; nothing offered answers 204, as a service does for a client
// that is up to date.

const TARGETS = new Set(["linux-x86_64", "windows-x86_64"]);
const VERSION = /^\d+\.\d+\.\d+(?:[-+][0-9A-Za-z.+-]+)?$/;

export function defaultUpdates() {
  return {
    /** @type {Record<string, unknown> | null} the endpoint's JSON answer */
    release: null,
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
      return updates.release ?? undefined;
    },
  },
];

/** `POST /__control/update` {"release": {...} | null}; `GET` reports it with the count. */
export function handleUpdateControl(service, method, change) {
  if (method === "GET") return service.updates;
  const release = change?.release;
  if (
    release === undefined ||
    (release !== null &&
      (typeof release !== "object" || Array.isArray(release)))
  )
    throw fail(422, "release: объект или null");
  service.updates = { ...service.updates, release };
  return service.updates;
}
