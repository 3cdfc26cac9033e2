import { fail } from "./http.mjs";
import { ALL, permissionsOf, rankOf, requireRight } from "./permissions.mjs";
import { bool, oneOf } from "./rules.mjs";
import { integer, text } from "./validate.mjs";
import { BADGE_COLOR_NAMES } from "./routes/badges.mjs";

// What a role change may be: who may make it, and the fields it carries.

export const MAX_CUSTOM_ROLES = 25;

/** The fields of a role as the roles dialog sends them. */
export const roleFields = ({ optional }) => ({
  name: text({ max: 32, optional }),
  color: oneOf(BADGE_COLOR_NAMES, { optional }),
  permissions: integer({ max: ALL, optional }),
  hoist: bool({ optional }),
});

export const BELOW_TEXT = "Можно менять только роли ниже своей";
export const LACKING_BIT_TEXT =
  "Нельзя дать или снять право, которого нет у вас";

/** Refuses unless the user manages roles and the role ranks below them. */
export function requireRoleBelow(community, userId, role) {
  requireRight(community, userId, "manage_roles");
  if (role.position >= rankOf(community, userId)) throw fail(403, BELOW_TEXT);
}

/**
 * Nobody hands out or takes away a right they lack: every bit that differs between the old
 * mask and the new one must be the user's own.
 */
export function requireOwnBits(community, userId, before, after) {
  if ((before ^ after) & ~permissionsOf(community, userId))
    throw fail(403, LACKING_BIT_TEXT);
}

/** The permission keys set in `mask` but not in `other`. */
export function bitsOnlyIn(mask, other, bits) {
  return Object.keys(bits).filter(
    (key) => (mask & bits[key]) !== 0 && (other & bits[key]) === 0,
  );
}
