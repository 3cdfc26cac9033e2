import {
  DisconnectReason,
  ListParticipantsResponse,
  ListRoomsResponse,
  ParticipantPermission,
  TrackUnpublishedResponse,
} from "@livekit/protocol";
import { TokenVerifier } from "livekit-server-sdk";

// The part of the room service API a backend uses to end someone's session (a moderator's
// disconnect, a ban, access taken away) or change what they may do in it (a moderator's mute,
// a timeout), and that tests and tools use to ask who is connected where: Twirp over JSON, as
// the server SDK calls it. Listing rooms takes a token that grants roomList; everything else
// a token that grants roomAdmin for that very room.

export const ROOM_SERVICE_PREFIX = "/twirp/livekit.RoomService/";
const BODY_LIMIT = 64 * 1024;

class TwirpError extends Error {
  constructor(status, code, message) {
    super(message);
    this.status = status;
    this.code = code;
  }
}

function readJson(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on("data", (chunk) => {
      size += chunk.length;
      if (size > BODY_LIMIT) {
        reject(new TwirpError(400, "malformed", "request body too large"));
        req.destroy();
      } else chunks.push(chunk);
    });
    req.on("end", () => {
      try {
        resolve(JSON.parse(Buffer.concat(chunks).toString("utf8") || "{}"));
      } catch {
        reject(new TwirpError(400, "malformed", "request body is not JSON"));
      }
    });
    req.on("error", reject);
  });
}

/**
 * @param {{key: string, secret: string,
 *   rooms: Map<string, import("./room.mjs").Room>}} options
 */
export function createRoomService({ key, secret, rooms }) {
  const verifier = new TokenVerifier(key, secret);

  /** The token's video grant, or a refusal. */
  async function grantOf(req) {
    const header = req.headers.authorization ?? "";
    const token = header.startsWith("Bearer ") ? header.slice(7) : "";
    if (!token)
      throw new TwirpError(401, "unauthenticated", "no authorization token");
    try {
      return (await verifier.verify(token)).video ?? {};
    } catch {
      throw new TwirpError(401, "unauthenticated", "invalid token");
    }
  }

  const denied = () =>
    new TwirpError(403, "permission_denied", "permissions denied");

  /** Admin calls name a room (and most a participant) and need roomAdmin for that room. */
  async function checkAdmin(req, body, { identity = true } = {}) {
    if (
      typeof body.room !== "string" ||
      (identity && typeof body.identity !== "string")
    )
      throw new TwirpError(
        400,
        "invalid_argument",
        identity ? "room and identity" : "room",
      );
    const grant = await grantOf(req);
    if (!grant.roomAdmin || grant.room !== body.room) throw denied();
  }

  function participantOf(room, identity) {
    const participant = rooms.get(room)?.participants.get(identity);
    if (!participant)
      throw new TwirpError(404, "not_found", "participant not found");
    return participant;
  }

  const methods = {
    /** The rooms open now, all of them or those named. */
    async ListRooms(req, { names }) {
      if (!(await grantOf(req)).roomList) throw denied();
      const wanted = Array.isArray(names) && names.length > 0 ? names : null;
      return new ListRoomsResponse({
        rooms: [...rooms.values()]
          .filter((room) => !wanted || wanted.includes(room.name))
          .map((room) => room.info()),
      }).toJson();
    },
    /** Who is in a room now; a room nobody opened has nobody. */
    async ListParticipants(req, body) {
      await checkAdmin(req, body, { identity: false });
      const room = rooms.get(body.room);
      return new ListParticipantsResponse({
        participants: [...(room?.participants.values() ?? [])].map((p) =>
          p.info(),
        ),
      }).toJson();
    },
    /** Ends the participant's session; its client hears why and does not come back. */
    async RemoveParticipant(req, body) {
      await checkAdmin(req, body);
      const { room, identity } = body;
      participantOf(room, identity).endSession(
        DisconnectReason.PARTICIPANT_REMOVED,
      );
      return {};
    },
    /**
     * New permissions for a participant. Losing the right to publish unpublishes what it
     * sends (its client is told, the others stop receiving it); getting it back lets the
     * client publish again. Only the permissions are served.
     */
    async UpdateParticipant(req, body) {
      await checkAdmin(req, body);
      const { room, identity, permission, metadata, name, attributes } = body;
      if (metadata || name || Object.keys(attributes ?? {}).length > 0)
        throw new TwirpError(
          501,
          "unimplemented",
          "only permissions are served",
        );
      const participant = participantOf(room, identity);
      if (permission) {
        const granted = ParticipantPermission.fromJson(permission, {
          ignoreUnknownFields: true,
        });
        if (!granted.canSubscribe)
          throw new TwirpError(
            501,
            "unimplemented",
            "canSubscribe is served only as true",
          );
        participant.admission = {
          ...participant.admission,
          canPublish: granted.canPublish,
          canUpdateMetadata: granted.canUpdateMetadata,
        };
        const owner = rooms.get(room);
        if (!granted.canPublish)
          for (const sid of [...participant.tracks.keys()]) {
            participant.send(
              "trackUnpublished",
              new TrackUnpublishedResponse({ trackSid: sid }),
            );
            owner.unpublish(participant, sid);
          }
        participant.touch();
        owner.announce(participant);
        owner.echo(participant);
      }
      return participant.info().toJson();
    },
  };

  /** Answers a POST under the room service's prefix. */
  return async function serveRoomService(req, res, method) {
    const reply = (status, body) => {
      res.writeHead(status, { "Content-Type": "application/json" });
      res.end(JSON.stringify(body));
    };
    try {
      const handler = Object.hasOwn(methods, method) ? methods[method] : null;
      if (req.method !== "POST" || !handler)
        throw new TwirpError(404, "bad_route", `no method ${method}`);
      reply(200, await handler(req, await readJson(req)));
    } catch (error) {
      if (!(error instanceof TwirpError)) throw error;
      reply(error.status, { code: error.code, msg: error.message });
    }
  };
}
