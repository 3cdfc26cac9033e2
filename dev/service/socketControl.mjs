import { fail } from "./http.mjs";

// Test switches for the realtime socket: make it say anything, or end it with any code.

function userIds(value) {
  if (value === undefined || value === null) return null;
  if (!Array.isArray(value) || !value.every((v) => typeof v === "string"))
    throw fail(422, "user_ids: ожидается список текстов");
  return value;
}

/**
 * POST push {event: {type, data}, user_ids?}: sends the event (everyone connected when no
 * user_ids). POST close {code, reason?, user_id?}: closes connections with that code.
 */
export function handleSocketControl(service, route, body) {
  const realtime = service.realtime;
  if (typeof body !== "object" || body === null)
    throw fail(422, "ожидается объект");
  if (route === "POST push") {
    const { event } = body;
    if (typeof event?.type !== "string" || typeof event.data !== "object")
      throw fail(422, "event: ожидается {type, data}");
    realtime.send(userIds(body.user_ids) ?? realtime.connectedUsers(), event);
    return;
  }
  const { code, reason = "", user_id = null } = body;
  if (!Number.isInteger(code) || code < 1000 || code > 4999)
    throw fail(422, "code: код закрытия от 1000 до 4999");
  realtime.closeUser(user_id, code, String(reason));
}
