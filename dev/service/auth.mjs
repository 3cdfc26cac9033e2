import { fail } from "./http.mjs";
import { tokenUser } from "./tokens.mjs";

/**
 * The signed-in user behind a bearer token, or null when the token is missing and the route
 * does not need one.
 * @param {{secret: string, state: import("./state.mjs").State}} service
 * @param {string | undefined} header @param {"required" | "optional" | "none"} need
 */
export function authenticate(service, header, need) {
  if (need === "none") return { user: null, token: null };
  const token = header?.startsWith("Bearer ")
    ? header.slice("Bearer ".length)
    : null;
  if (token === null) {
    if (need === "optional") return { user: null, token: null };
    throw fail(401, "Нужно войти");
  }
  return { user: userOfToken(service, token), token };
}

/** The user a token belongs to; 401 for a forged, revoked or orphaned token. */
export function userOfToken(service, token) {
  const userId = tokenUser(service.secret, token);
  const user =
    userId !== null && !service.state.revoked.has(token)
      ? service.state.users.get(userId)
      : undefined;
  if (!user) throw fail(401, "Сессия истекла, войдите снова");
  return user;
}
