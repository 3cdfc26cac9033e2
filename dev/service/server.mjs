import { createServer } from "node:http";
import { createServer as createTlsServer } from "node:https";
import { authenticate } from "./auth.mjs";
import { CONTROL_PREFIX, handleControl } from "./control.mjs";
import { FAKE_STEAM_PATH, handleFakeSteam } from "./fakeSteam.mjs";
import { handleMediaWebhook, MEDIA_WEBHOOK_PATH } from "./mediaWebhook.mjs";
import { DEV_MEDIA_KEY, DEV_MEDIA_SECRET } from "../media/devKeys.mjs";
import { applyCors, originAllowed } from "./cors.mjs";
import {
  fail,
  HttpError,
  parseJsonBody,
  readBody,
  sendRefusalOfUnreadBody,
  sendEmpty,
  sendJson,
} from "./http.mjs";
import { defaultModes } from "./modes.mjs";
import { attachRealtime } from "./realtime.mjs";
import { createRouter } from "./router.mjs";
import { authRoutes } from "./routes/auth.mjs";
import { emailRoutes } from "./routes/email.mjs";
import { uploadRoutes } from "./routes/uploads.mjs";
import { PictureAnswer } from "./pictures.mjs";
import { UpdateAnswer } from "./routes/updates.mjs";
import { channelAdminRoutes } from "./routes/channelAdmin.mjs";
import { channelRoutes } from "./routes/channels.mjs";
import { communityAdminRoutes } from "./routes/communityAdmin.mjs";
import { memberRoutes } from "./routes/members.mjs";
import { presenceRoutes } from "./routes/presence.mjs";
import { friendRoutes } from "./routes/friends.mjs";
import { dmRoutes } from "./routes/dms.mjs";
import { profilesRoutes } from "./routes/profiles.mjs";
import { complaintRoutes } from "./routes/complaints.mjs";
import { readyCheckRoutes } from "./routes/readyChecks.mjs";
import { communityRoutes } from "./routes/communities.mjs";
import { feedbackRoutes } from "./routes/feedback.mjs";
import { healthRoutes } from "./routes/health.mjs";
import { inviteRoutes } from "./routes/invites.mjs";
import { steamRoutes } from "./routes/steam.mjs";
import { steamLinkRoutes } from "./routes/steamLink.mjs";
import { creationRoutes } from "./routes/creation.mjs";
import { afkRoutes } from "./routes/afk.mjs";
import { profileRoutes } from "./routes/profile.mjs";
import { voiceLagRoutes } from "./routes/voiceLag.mjs";
import { defaultUpdates, updateRoutes } from "./routes/updates.mjs";
import { DOWNLOAD_PREFIX, handleDownload } from "./routes/downloads.mjs";
import { voiceNodeRoutes } from "./routes/voiceNodes.mjs";
import { voiceQueueRoutes } from "./routes/voiceQueue.mjs";
import { whisperRoutes } from "./routes/whisper.mjs";
import { eventRoutes } from "./routes/events.mjs";
import { callRoutes } from "./routes/calls.mjs";
import { pollRoutes } from "./routes/polls.mjs";
import { eventReachRoutes } from "./routes/eventReach.mjs";
import { startEventClock } from "./eventClock.mjs";
import { processTimeZone } from "./zonedTime.mjs";
import { staffRoutes } from "./routes/staff.mjs";
import { staffReportRoutes } from "./routes/staffReports.mjs";
import { staffFileRoutes } from "./routes/staffFiles.mjs";
import { RawAnswer } from "./rawAnswer.mjs";
import { serveWebFile } from "./webFiles.mjs";
import { partyRoutes } from "./routes/party.mjs";
import { voiceModerationRoutes } from "./routes/voiceModeration.mjs";
import { teamRoutes } from "./routes/teams.mjs";
import { badgeRoutes } from "./routes/badges.mjs";
import { featuredBadgeRoutes } from "./routes/featuredBadge.mjs";
import { roleRoutes } from "./routes/roles.mjs";
import { accessRoutes } from "./routes/access.mjs";
import { banRoutes } from "./routes/bans.mjs";
import { auditRoutes } from "./routes/audit.mjs";
import { searchRoutes } from "./routes/search.mjs";
import { State } from "./state.mjs";
import { ensureFields } from "./validate.mjs";

export const DEFAULT_SECRET = "pelk-dev-service";

/** Every route of the API, in the order they are matched. */
export const routes = [
  ...healthRoutes,
  ...authRoutes,
  ...emailRoutes,
  ...uploadRoutes,
  ...communityRoutes,
  ...channelRoutes,
  ...inviteRoutes,
  ...creationRoutes,
  ...steamRoutes,
  ...steamLinkRoutes,
  ...communityAdminRoutes,
  ...channelAdminRoutes,
  ...memberRoutes,
  ...presenceRoutes,
  ...friendRoutes,
  ...dmRoutes,
  ...profilesRoutes,
  ...complaintRoutes,
  ...readyCheckRoutes,
  ...afkRoutes,
  ...profileRoutes,
  ...voiceLagRoutes,
  ...voiceNodeRoutes,
  ...voiceQueueRoutes,
  ...whisperRoutes,
  ...eventRoutes,
  ...callRoutes,
  ...pollRoutes,
  ...eventReachRoutes,
  ...staffRoutes,
  ...staffReportRoutes,
  ...staffFileRoutes,
  ...partyRoutes,
  ...voiceModerationRoutes,
  ...teamRoutes,
  ...badgeRoutes,
  ...featuredBadgeRoutes,
  ...roleRoutes,
  ...accessRoutes,
  ...banRoutes,
  ...auditRoutes,
  ...searchRoutes,
  ...updateRoutes,
  ...feedbackRoutes,
];

const route = createRouter(routes);

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function readRouteBody(req, found) {
  const raw = await readBody(req);
  const rules = found.route.body;
  if (raw === null) {
    // A content type without a body is how a client bug of the "empty body" kind shows.
    if (req.headers["content-type"] !== undefined)
      throw fail(400, "Content-Type без тела запроса");
    if (rules && !found.route.optionalBody)
      throw fail(422, "Тело запроса: обязательно");
    return undefined;
  }
  if (!rules) throw fail(400, "Этот запрос не принимает тело");
  return ensureFields(
    parseJsonBody(raw, req.headers["content-type"]),
    rules,
    "Тело запроса",
  );
}

async function handleApi(service, req, res, url) {
  applyCors(req, res);
  if (req.headers.origin !== undefined && !originAllowed(req.headers.origin)) {
    throw fail(403, "Запросы с этой страницы не принимаются");
  }
  if (req.method === "OPTIONS") return sendEmpty(res);
  if (service.modes.slowMs > 0) await delay(service.modes.slowMs);
  const found = route(req.method, url.pathname);
  if (!found.route.bare) {
    if (!req.headers["x-client-version"])
      throw fail(400, "Не указана версия клиента");
    if (service.modes.outdated !== null)
      throw fail(426, service.modes.outdated || undefined);
  }
  const { user, token } = authenticate(
    service,
    req.headers.authorization,
    found.route.auth ?? "required",
  );
  const query = ensureFields(
    Object.fromEntries(url.searchParams),
    found.route.query ?? {},
    "Параметры запроса",
  );
  // A route that takes a file reads its raw body itself, with its own cap.
  const body = found.route.readRaw
    ? await found.route.readRaw(req, res)
    : await readRouteBody(req, found);
  const ctx = {
    state: service.state,
    secret: service.secret,
    modes: service.modes,
    media: service.media,
    origin: `${service.scheme}://${req.headers.host}`,
    params: found.params,
    query,
    // Repeated parameters (the queue's statuses) are read from here.
    searchParams: url.searchParams,
    body,
    // Which form a caller wants where one path answers with JSON or with bytes.
    accept: req.headers.accept ?? "",
    user,
    token,
    realtime: service.realtime,
    updates: service.updates,
  };
  const result = await found.route.handle(ctx);
  if (
    result instanceof RawAnswer ||
    result instanceof PictureAnswer ||
    result instanceof UpdateAnswer
  )
    return result.send(res);
  return result === undefined ? sendEmpty(res) : sendJson(res, 200, result);
}

/**
 * One instance of the development service: HTTP API, realtime socket and test controls.
 * With `tls` (PEM certificate and key) it speaks HTTPS, as the desktop updater demands.
 * @param {{secret?: string, media?: import("./mediaServers.mjs").MediaConfig,
 *   tls?: {cert: string | Buffer, key: string | Buffer}, webDir?: string,
 *   timeZone?: string}} [options] `timeZone`: the communities' zone, where series repeat
 */
export function createService({
  secret = DEFAULT_SECRET,
  media = { urls: [], key: DEV_MEDIA_KEY, secret: DEV_MEDIA_SECRET },
  tls,
  webDir,
  timeZone = processTimeZone(),
} = {}) {
  const service = {
    secret,
    media,
    scheme: tls ? "https" : "http",
    state: new State(),
    modes: defaultModes(),
    updates: defaultUpdates(),
    /** @type {Map<string, {bytes: Buffer, mode: string}>} */
    downloads: new Map(),
  };
  const handler = async (req, res) => {
    const url = new URL(req.url ?? "/", "http://service");
    try {
      if (url.pathname.startsWith(CONTROL_PREFIX))
        return await handleControl(service, req, res, url.pathname);
      // "Down" looks like a dead host: the connection drops with no answer at all.
      if (service.modes.down) return req.socket.destroy();
      if (url.pathname === MEDIA_WEBHOOK_PATH)
        return await handleMediaWebhook(service, req, res);
      if (url.pathname.startsWith(FAKE_STEAM_PATH))
        return await handleFakeSteam(service, req, res, url);
      if (url.pathname.startsWith(DOWNLOAD_PREFIX))
        return await handleDownload(service, req, res, url.pathname);
      if (await serveWebFile(webDir, url.pathname, req, res)) return;
      await handleApi(service, req, res, url);
    } catch (error) {
      if (res.headersSent) return res.destroy();
      if (error instanceof HttpError && error.bodyUnread)
        return sendRefusalOfUnreadBody(req, res, error.status, {
          detail: error.detail,
        });
      if (error instanceof HttpError)
        return sendJson(res, error.status, { detail: error.detail });
      console.error(error);
      sendJson(res, 500, { detail: "Внутренняя ошибка сервиса" });
    }
  };
  const server = tls ? createTlsServer(tls, handler) : createServer(handler);
  const realtime = attachRealtime(server, service);
  // Routes and test controls announce changes through it.
  service.realtime = realtime;
  service.state.timeZone = timeZone;
  const eventClock = startEventClock(service);

  return {
    service,
    realtime,
    /** @param {number} port @param {string} host @returns {Promise<number>} the port bound */
    listen(port, host) {
      return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, host, () =>
          resolve(
            /** @type {import("node:net").AddressInfo} */ (server.address())
              .port,
          ),
        );
      });
    },
    close() {
      clearInterval(eventClock);
      realtime.close();
      server.closeAllConnections();
      return new Promise((resolve) => server.close(() => resolve(undefined)));
    },
  };
}
