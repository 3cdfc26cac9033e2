import { createHmac, randomBytes, timingSafeEqual } from "node:crypto";

// Tokens are signed rather than stored, so every instance started with the same secret
// accepts them: a client that fails over to another instance stays signed in.

function signature(secret, payload) {
  return createHmac("sha256", secret).update(payload).digest("base64url");
}

/** @param {string} secret @param {string} userId */
export function issueToken(secret, userId) {
  const payload = `${userId}.${randomBytes(12).toString("base64url")}`;
  return `${payload}.${signature(secret, payload)}`;
}

/**
 * The user id the token was issued to, or null when it is not ours.
 * @param {string} secret @param {string} token
 */
export function tokenUser(secret, token) {
  const cut = token.lastIndexOf(".");
  if (cut < 0) return null;
  const payload = token.slice(0, cut);
  const given = Buffer.from(token.slice(cut + 1));
  const expected = Buffer.from(signature(secret, payload));
  if (given.length !== expected.length || !timingSafeEqual(given, expected))
    return null;
  return payload.split(".")[0] || null;
}
