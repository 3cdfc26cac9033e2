import {
  DisconnectReason,
  ParticipantPermission,
  TrackUnpublishedResponse,
} from "@livekit/protocol";
import { TokenVerifier } from "livekit-server-sdk";

// The part of the room service API a backend uses to end someone's session (a moderator's
// disconnect, a ban, access taken away) or change what they may do in it (a moderator's mute,
// a timeout): Twirp over JSON, as the server SDK calls it, with a token that grants roomAdmin
// for that very room.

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

  async function checkAdmin(req, room) {
    const header = req.headers.authorization ?? "";
    const token = header.startsWith("Bearer ") ? header.slice(7) : "";
    if (!token)
      throw new TwirpError(401, "unauthenticated", "no authorization token");
    let claims;
    try {
      claims = await verifier.verify(token);
    } catch {
      throw new TwirpError(401, "unauthenticated", "invalid token");
    }
    if (!claims.video?.roomAdmin || claims.video.room !== room)
      throw new TwirpError(403, "permission_denied", "permissions denied");
  }

  function participantOf(room, identity) {
    const participant = rooms.get(room)?.participants.get(identity);
    if (!participant)
      throw new TwirpError(404, "not_found", "participant not found");
    return participant;
  }

  const methods = {
    /** Ends the participant's session; its client hears why and does not come back. */
    RemoveParticipant({ room, identity }) {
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
    UpdateParticipant({
      room,
      identity,
      permission,
      metadata,
      name,
      attributes,
    }) {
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
      const body = await readJson(req);
      if (typeof body.room !== "string" || typeof body.identity !== "string")
        throw new TwirpError(400, "invalid_argument", "room and identity");
      await checkAdmin(req, body.room);
      reply(200, handler(body));
    } catch (error) {
      if (!(error instanceof TwirpError)) throw error;
      reply(error.status, { code: error.code, msg: error.message });
    }
  };
}
