import { fail } from "./http.mjs";

// Nicknames: one per account across the service, latin letters, digits, "_" and ".", 2 to 32
// long, changed at most once in 7 days (the first change of one given automatically is
// free), and a released one is kept from everyone else for 14 days.

const DAY_MS = 24 * 3_600_000;
export const HANDLE_CHANGE_DAYS = 7;
const HANDLE_KEPT_DAYS = 14;
const HANDLE = /^[a-z0-9_.]{2,32}$/;
export const HANDLE_FORMAT_TEXT =
  "латиница, цифры, «_» и «.», от 2 до 32 знаков";
const TAKEN_TEXT = "Этот ник занят";

/** Typed as the settings form normalises it: trimmed, without "@", in lower case. */
export const normalHandle = (typed) =>
  typed.trim().replace(/^@/, "").toLowerCase();

/** Why the user may not take the handle now, or null. */
export function handleRefusal(state, user, handle) {
  if (!HANDLE.test(handle)) return `Ник: ${HANDLE_FORMAT_TEXT}`;
  for (const other of state.users.values())
    if (other.handle === handle && other.id !== user.id) return TAKEN_TEXT;
  const kept = state.releasedHandles.get(handle);
  if (kept && kept.userId !== user.id && kept.until > Date.now())
    return TAKEN_TEXT;
  return null;
}

function nextFree(state, stem) {
  for (let n = 0; ; n++) {
    const candidate = n === 0 ? stem : `${stem.slice(0, 27)}${n}`;
    if (handleRefusal(state, { id: null }, candidate) === null)
      return candidate;
  }
}

/** A new account's handle, made from its e-mail address or name; marked as given. */
export function assignAutoHandle(state, user, source) {
  const letters = normalHandle(source.split("@")[0])
    .replace(/[^a-z0-9_.]/g, "")
    .slice(0, 32);
  user.handle = nextFree(state, letters.length >= 2 ? letters : "user");
  user.handle_auto = true;
  user.handle_next_change_at = null;
}

/** Changes the user's handle under the service's limits; throws the refusal. */
export function changeHandle(state, user, typed) {
  const handle = normalHandle(typed);
  if (handle === user.handle) return false;
  const next = user.handle_next_change_at;
  if (next && Date.parse(next) > Date.now())
    throw fail(
      409,
      `Ник меняют не чаще раза в ${HANDLE_CHANGE_DAYS} дней: следующий раз ${new Date(next).toLocaleDateString("ru-RU", { day: "numeric", month: "long" })}`,
    );
  const refusal = handleRefusal(state, user, handle);
  if (refusal) throw fail(refusal === TAKEN_TEXT ? 409 : 422, refusal);
  if (user.handle)
    state.releasedHandles.set(user.handle, {
      userId: user.id,
      until: Date.now() + HANDLE_KEPT_DAYS * DAY_MS,
    });
  state.releasedHandles.delete(handle);
  user.handle = handle;
  user.handle_auto = false;
  user.handle_next_change_at = new Date(
    Date.now() + HANDLE_CHANGE_DAYS * DAY_MS,
  ).toISOString();
  return true;
}
