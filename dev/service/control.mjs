import { fail, parseJsonBody, readBody, sendEmpty, sendJson } from "./http.mjs";
import { defaultModes, modeProblem, withModes } from "./modes.mjs";
import { handleClockControl } from "./readyChecks.mjs";
import { tickEvents } from "./eventClock.mjs";
import { handleSocketControl } from "./socketControl.mjs";
import { handleDownloadControl } from "./routes/downloads.mjs";
import { defaultUpdates, handleUpdateControl } from "./routes/updates.mjs";

export const CONTROL_PREFIX = "/__control/";

const LOOPBACK_PEERS = new Set(["127.0.0.1", "::1", "::ffff:127.0.0.1"]);

/**
 * Test-only switches. Reachable from this machine only and never through a browser page:
 * it answers no CORS headers.
 * @param {{modes: ReturnType<typeof defaultModes>, state: import("./state.mjs").State}} service
 */
export async function handleControl(service, req, res, pathname) {
  if (!LOOPBACK_PEERS.has(req.socket.remoteAddress ?? ""))
    throw fail(403, "Только с этой машины");
  if (req.headers.origin !== undefined)
    throw fail(403, "Не для страниц браузера");
  const route = `${req.method} ${pathname.slice(CONTROL_PREFIX.length)}`;
  const raw = await readBody(req);
  switch (route) {
    case "GET modes":
      return sendJson(res, 200, service.modes);
    case "POST modes": {
      const change =
        raw === null ? {} : parseJsonBody(raw, req.headers["content-type"]);
      const problem = modeProblem(change);
      if (problem) throw fail(422, problem);
      service.modes = withModes(service.modes, change);
      return sendJson(res, 200, service.modes);
    }
    case "POST reset":
      // Connections left from before belong to the old state: a socket a test forgot to
      // close would otherwise keep its user online (and never idle) for the next test.
      service.realtime.closeUser(null, 1012, "service reset");
      service.modes = defaultModes();
      service.state.reset();
      service.updates = defaultUpdates();
      service.downloads.clear();
      return sendEmpty(res);
    case "GET update":
    case "POST update":
      return sendJson(
        res,
        200,
        handleUpdateControl(
          service,
          req.method,
          raw === null ? null : parseJsonBody(raw, req.headers["content-type"]),
        ),
      );
    case "POST download":
      return sendJson(
        res,
        200,
        handleDownloadControl(
          service,
          raw === null ? null : parseJsonBody(raw, req.headers["content-type"]),
        ),
      );
    case "GET outbox":
      return sendJson(res, 200, service.state.outbox);
    case "POST push":
    case "POST close":
      handleSocketControl(
        service,
        route,
        raw === null ? null : parseJsonBody(raw, req.headers["content-type"]),
      );
      return sendEmpty(res);
    case "POST clock":
      handleClockControl(
        service,
        raw === null ? null : parseJsonBody(raw, req.headers["content-type"]),
      );
      return sendEmpty(res);
    case "POST events-tick":
      tickEvents({ state: service.state, realtime: service.realtime });
      return sendEmpty(res);
    default:
      throw fail(404, "Не найдено");
  }
}
