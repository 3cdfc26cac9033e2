// Who has left the computer. Like being online, this follows the open sockets, not the
// data: a reset keeps it.

/** @type {WeakMap<object, Map<string, number>>} state -> user id -> ms idleness began */
const idleByState = new WeakMap();

function idleOf(state) {
  if (!idleByState.has(state)) idleByState.set(state, new Map());
  return idleByState.get(state);
}

/** When the user went idle (ms), or null while any of their connections is active. */
export function idleSinceOf(state, userId) {
  return idleOf(state).get(userId) ?? null;
}

/**
 * Records what the user's connections report: idle seconds each, null for an active one.
 * The user is idle only when every connection is, since the most recently active one.
 */
export function setIdleness(state, userId, reports, now = Date.now()) {
  const idle = idleOf(state);
  if (reports.length === 0 || reports.some((seconds) => seconds === null))
    idle.delete(userId);
  else idle.set(userId, now - Math.min(...reports) * 1000);
}
