import { AccessToken } from "livekit-server-sdk";
import { DEV_MEDIA_KEY, DEV_MEDIA_SECRET } from "./devKeys.mjs";

/**
 * A token of the development media server for one room, made without the service: for
 * participants beside the product (a native SDK client, a bare page in a benchmark).
 * @param {string} room @param {string} identity @param {{canPublish?: boolean}} [grant]
 */
export function roomToken(room, identity, { canPublish = true } = {}) {
  const token = new AccessToken(DEV_MEDIA_KEY, DEV_MEDIA_SECRET, {
    identity,
    name: identity,
  });
  token.addGrant({ roomJoin: true, room, canPublish });
  return token.toJwt();
}
