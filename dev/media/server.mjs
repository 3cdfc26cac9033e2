import { createServer } from "node:http";
import { randomBytes } from "node:crypto";
import { WebSocketServer } from "ws";
import { DisconnectReason } from "@livekit/protocol";
import { createGrantChecker, GrantError } from "./grants.mjs";
import { Participant } from "./participant.mjs";
import { Room } from "./room.mjs";
import { createRoomService, ROOM_SERVICE_PREFIX } from "./roomService.mjs";
import { refuseResume, runSession } from "./session.mjs";
import { createWebhookSender } from "./webhooks.mjs";

// A media server for development and tests: audio rooms over the signalling protocol that
// the client's media library speaks (the two-connection form of its /rtc path), WebRTC
// through werift, signed tokens in and signed webhooks out.

/**
 * @param {{key: string, secret: string, webhooks?: string[], departureMs?: number,
 *   emptyTimeoutMs?: number, log?: (line: string) => void}} options
 */
export function createMediaServer({
  key,
  secret,
  webhooks = [],
  departureMs = 5000,
  emptyTimeoutMs = 10000,
  log = (line) => console.log(`pelk dev media: ${line}`),
}) {
  const nodeId = `ND_${randomBytes(6).toString("base64url")}`;
  const admit = createGrantChecker(key, secret);
  const sender = createWebhookSender({ urls: webhooks, key, secret, log });
  /** @type {Map<string, Room>} */
  const rooms = new Map();
  const sockets = new WebSocketServer({ noServer: true });
  const serveRoomService = createRoomService({ key, secret, rooms });

  function roomFor(name) {
    let room = rooms.get(name);
    if (!room || room.finished) {
      room = new Room(name, {
        webhooks: sender,
        emptyTimeoutMs,
        onFinished: (done) => {
          if (rooms.get(done.name) === done) rooms.delete(done.name);
        },
      });
      rooms.set(name, room);
    }
    return room;
  }

  /** A client's token: the browser's library puts it in the query, native ones in the header. */
  const tokenOf = (req, url) => {
    const header = req.headers.authorization ?? "";
    return header.startsWith("Bearer ")
      ? header.slice(7)
      : url.searchParams.get("access_token");
  };

  const text = (res, status, body) => {
    res.writeHead(status, { "Content-Type": "text/plain; charset=utf-8" });
    res.end(body);
  };

  // Plain HTTP: the reachability probe ("/"), the client's check of a refused connection and
  // the backend's room service calls.
  const server = createServer(async (req, res) => {
    const url = new URL(req.url ?? "/", "http://media");
    // The client's media library checks this from the page's origin.
    res.setHeader("Access-Control-Allow-Origin", "*");
    const path = url.pathname.replace(/\/+$/, "");
    if (path === "") return text(res, 200, "OK");
    if (path.startsWith(ROOM_SERVICE_PREFIX))
      return serveRoomService(req, res, path.slice(ROOM_SERVICE_PREFIX.length));
    if (path === "/rtc/validate") {
      try {
        await admit(tokenOf(req, url));
        return text(res, 200, "success");
      } catch (error) {
        return text(
          res,
          401,
          error instanceof Error ? error.message : "invalid token",
        );
      }
    }
    text(res, 404, "not found");
  });

  server.on("upgrade", async (req, socket, head) => {
    const url = new URL(req.url ?? "/", "http://media");
    const refuse = (status, reason) => {
      socket.end(
        `HTTP/1.1 ${status} ${reason}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`,
      );
    };
    // Only the two-connection path is served: the client learns that from its validate
    // check (404) and falls back to it.
    if (url.pathname.replace(/\/+$/, "") !== "/rtc")
      return refuse(404, "Not Found");
    let admission;
    try {
      admission = await admit(tokenOf(req, url));
    } catch (error) {
      if (!(error instanceof GrantError)) log(`admission failed: ${error}`);
      return refuse(401, "Unauthorized");
    }
    sockets.handleUpgrade(req, socket, head, (ws) => {
      if (url.searchParams.get("reconnect") === "1") return refuseResume(ws);
      const room = roomFor(admission.room);
      room.participants
        .get(admission.identity)
        ?.endSession(DisconnectReason.DUPLICATE_IDENTITY);
      const participant = new Participant(admission, {
        autoSubscribe: url.searchParams.get("auto_subscribe") !== "0",
        log,
      });
      runSession(ws, { room, participant, nodeId, departureMs, log });
    });
  });

  return {
    rooms,
    /** @returns {Promise<number>} the port bound */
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
    async close() {
      for (const ws of sockets.clients) ws.terminate();
      for (const room of [...rooms.values()]) room.finish();
      await sender.flushed();
      server.closeAllConnections();
      await new Promise((resolve) => server.close(() => resolve(undefined)));
    },
  };
}
