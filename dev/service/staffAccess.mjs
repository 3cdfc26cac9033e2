import { fail } from "./http.mjs";

// Staff are ordinary accounts the service lists with a level; every staff route asks here.

/** The caller's staff level, or 403. @param {{state: any, user: {id: string}}} ctx */
export function requireStaff({ state, user }) {
  const level = state.staff.get(user.id);
  if (level === undefined) throw fail(403, "Только для сотрудников pelk");
  return level;
}
