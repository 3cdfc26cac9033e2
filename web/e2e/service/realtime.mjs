import { WebSocketServer } from "ws";
import { originAllowed } from "./cors.mjs";
import { HttpError } from "./http.mjs";
import { userOfToken } from "./auth.mjs";

export const WS_PATH = "/api/ws";
const CLOSE_UNAUTHORIZED = 4401;
const CLOSE_OUTDATED = 4426;

function refuseUpgrade(socket, status, reason) {
  socket.end(`HTTP/1.1 ${status} ${reason}\r\nConnection: close\r\n\r\n`);
}

/**
 * The realtime socket. It authenticates and keeps the connections per user; the events
 * themselves are added with the features that send them.
 * @param {import("node:http").Server} server
 * @param {{secret: string, state: import("./state.mjs").State, modes: any}} service
 */
export function attachRealtime(server, service) {
  const wss = new WebSocketServer({ noServer: true });
  /** @type {Map<string, Set<import("ws").WebSocket>>} */
  const byUser = new Map();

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
      byUser.get(user.id).add(ws);
      ws.on("close", () => byUser.get(user.id)?.delete(ws));
    });
  });

  return {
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
