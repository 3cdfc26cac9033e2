import { WebSocketServer } from "ws";
import { originAllowed } from "./cors.mjs";
import { HttpError } from "./http.mjs";
import { userOfToken } from "./auth.mjs";
import { changePresence } from "./events.mjs";
import { setIdleness } from "./idleness.mjs";

export const WS_PATH = "/api/ws";
const CLOSE_UNAUTHORIZED = 4401;
const CLOSE_OUTDATED = 4426;

function refuseUpgrade(socket, status, reason) {
  socket.end(`HTTP/1.1 ${status} ${reason}\r\nConnection: close\r\n\r\n`);
}

/**
 * The realtime socket. It authenticates, keeps the connections per user, answers the
 * client's "view" frames and remembers what each connection looks at, so that routes can
 * tell who gets a message whole and who only a counter. A user's first connection brings
 * them online and their last one takes them offline.
 * @param {import("node:http").Server} server
 * @param {{secret: string, state: import("./state.mjs").State, modes: any}} service
 */
export function attachRealtime(server, service) {
  const wss = new WebSocketServer({ noServer: true });
  /** @type {Map<string, Set<import("ws").WebSocket>>} */
  const byUser = new Map();
  /** What each connection told: {view: community id or null, channel, idle seconds or null}. */
  const told = new WeakMap();

  server.on("upgrade", (req, socket, head) => {
    if (service.modes.down) return socket.destroy();
    const url = new URL(req.url ?? "/", "http://service");
    if (url.pathname !== WS_PATH)
      return refuseUpgrade(socket, 404, "Not Found");
    const origin = req.headers.origin;
    if (origin !== undefined && !originAllowed(origin))
      return refuseUpgrade(socket, 403, "Forbidden");
    wss.handleUpgrade(req, socket, head, (ws) => {
      if (service.modes.outdated !== null)
        return ws.close(CLOSE_OUTDATED, "outdated");
      let user;
      try {
        user = userOfToken(service, url.searchParams.get("token") ?? "");
      } catch (error) {
        if (error instanceof HttpError)
          return ws.close(CLOSE_UNAUTHORIZED, "unauthorized");
        throw error;
      }
      if (!url.searchParams.get("v"))
        return ws.close(1008, "client version missing");
      if (!byUser.has(user.id)) byUser.set(user.id, new Set());
      const connections = byUser.get(user.id);
      connections.add(ws);
      told.set(ws, { view: null, channel: null, idle: null });
      if (connections.size === 1) setOnline(user.id, true);
      else followIdleness(user.id);
      ws.on("close", () => {
        connections.delete(ws);
        if (connections.size === 0) setOnline(user.id, false);
        followIdleness(user.id);
      });
      ws.on("message", (raw, isBinary) => {
        if (isBinary) return;
        const idleBefore = told.get(ws).idle;
        clientFrame(ws, raw.toString("utf8"));
        if (told.get(ws)?.idle !== idleBefore) followIdleness(user.id);
      });
    });
  });

  function setOnline(userId, online) {
    const { state } = service;
    changePresence({ state, realtime: service.realtime }, userId, () => {
      if (online) state.online.add(userId);
      else state.online.delete(userId);
    });
  }

  // An online user whose every connection reports idle looks away to others (auto_away).
  function followIdleness(userId) {
    const { state } = service;
    const reports = [...(byUser.get(userId) ?? [])].map(
      (ws) => told.get(ws)?.idle ?? null,
    );
    changePresence({ state, realtime: service.realtime }, userId, () =>
      setIdleness(state, userId, reports),
    );
  }

  function clientFrame(ws, text) {
    const mine = told.get(ws);
    const [word, ...rest] = text.split(" ");
    if (word === "ping" && rest.length === 0) return;
    if (word === "active" && rest.length === 0) return void (mine.idle = null);
    if (word === "idle" && rest.length === 1 && /^\d+$/.test(rest[0]))
      return void (mine.idle = Number(rest[0]));
    if (word === "view" && rest.length === 2) {
      const [community, channel] = rest.map((part) =>
        part === "-" ? null : part,
      );
      mine.view = community;
      mine.channel = channel;
      if (!service.modes.dropViewAnswer)
        ws.send(
          JSON.stringify({ type: "view", data: { community_id: community } }),
        );
      return;
    }
    // A frame the client never sends is a client bug: end the connection loudly.
    ws.close(1003, "unknown frame");
  }

  return {
    /** The communities the user's connections look at. */
    viewsOf(userId) {
      return new Set(
        [...(byUser.get(userId) ?? [])].map((ws) => told.get(ws)?.view),
      );
    },
    /** Closes every connection of a user (all users when userId is null) with the code. */
    closeUser(userId, code, reason = "") {
      const ids = userId === null ? [...byUser.keys()] : [userId];
      for (const id of ids)
        for (const ws of byUser.get(id) ?? []) ws.close(code, reason);
    },
    /** Everyone connected. */
    connectedUsers() {
      return [...byUser.entries()]
        .filter(([, set]) => set.size > 0)
        .map(([id]) => id);
    },
    /** Sends one event to every connection of the given users. */
    send(userIds, event) {
      const text = JSON.stringify(event);
      for (const id of userIds)
        for (const ws of byUser.get(id) ?? []) ws.send(text);
    },
    close() {
      for (const ws of wss.clients) ws.terminate();
      wss.close();
    },
  };
}
