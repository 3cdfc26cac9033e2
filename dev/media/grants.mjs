import { TokenVerifier } from "livekit-server-sdk";

// The room token is the only thing that lets someone in: it names the room, who enters and
// what they may do, and it is signed with the key pair this server shares with the service.

/**
 * @typedef {{identity: string, name: string, room: string, canPublish: boolean,
 *   canSubscribe: boolean, canUpdateMetadata: boolean}} Admission
 */

export class GrantError extends Error {}

/** @param {string} key @param {string} secret */
export function createGrantChecker(key, secret) {
  const verifier = new TokenVerifier(key, secret);
  /** @param {string | null} token @returns {Promise<Admission>} */
  return async function admit(token) {
    if (!token) throw new GrantError("no access token");
    let claims;
    try {
      claims = await verifier.verify(token);
    } catch (error) {
      throw new GrantError(
        `invalid token: ${error instanceof Error ? error.message : error}`,
      );
    }
    const video = claims.video ?? {};
    const identity = typeof claims.sub === "string" ? claims.sub : "";
    if (!video.roomJoin || typeof video.room !== "string" || !video.room)
      throw new GrantError("permissions denied: the token grants no room");
    if (!identity) throw new GrantError("the token names no identity");
    return {
      identity,
      name: typeof claims.name === "string" ? claims.name : "",
      room: video.room,
      canPublish: video.canPublish !== false,
      canSubscribe: video.canSubscribe !== false,
      canUpdateMetadata: video.canUpdateOwnMetadata === true,
    };
  };
}
