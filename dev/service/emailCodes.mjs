import { randomInt } from "node:crypto";

// Codes that confirm an account's address: one live code an account, short-lived and
// limited in tries, and a pause between sends.

export const RESEND_MS = 60_000;
export const CODE_TTL_MS = 10 * 60_000;
export const MAX_TRIES = 5;
export const CHANGES_PER_WEEK = 3;
const WEEK_MS = 7 * 86_400_000;

/** @returns {Map<string, {code: string, sentAt: number, tries: number}>} */
function codesOf(state) {
  state.emailCodes ??= new Map();
  return state.emailCodes;
}

/** Milliseconds until another code may go to this account, 0 when it may now. */
export function resendWait(state, userId, now = Date.now()) {
  const last = codesOf(state).get(userId);
  return last ? Math.max(0, last.sentAt + RESEND_MS - now) : 0;
}

export function issueCode(state, user, now = Date.now()) {
  const code = String(randomInt(0, 1_000_000)).padStart(6, "0");
  codesOf(state).set(user.id, { code, sentAt: now, tries: 0 });
  state.outbox.push({ to: user.email, kind: "email-verify", code });
  return code;
}

/** Why the typed code does not confirm the address, or null when it does. */
export function codeRefusal(state, userId, typed, now = Date.now()) {
  const codes = codesOf(state);
  const live = codes.get(userId);
  if (!live || now - live.sentAt > CODE_TTL_MS)
    return { status: 400, detail: "Код устарел, запросите новый" };
  if (live.tries >= MAX_TRIES)
    return {
      status: 429,
      detail: "Слишком много попыток, запросите новый код",
    };
  if (live.code !== typed) {
    live.tries += 1;
    return { status: 400, detail: "Неверный код" };
  }
  codes.delete(userId);
  return null;
}

/** Whether the address may change once more this week; records the change when it may. */
export function takeEmailChange(user, now = Date.now()) {
  const recent = (user.email_changes ?? []).filter((at) => now - at < WEEK_MS);
  if (recent.length >= CHANGES_PER_WEEK) return false;
  user.email_changes = [...recent, now];
  return true;
}

/** A new address starts unconfirmed and makes any code for the old one useless. */
export function setAddress(state, user, address) {
  user.email = address.trim().toLowerCase();
  user.email_verified = false;
  codesOf(state).delete(user.id);
}
