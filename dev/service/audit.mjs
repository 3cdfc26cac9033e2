import { timeId } from "./ids.mjs";
import { userSummary } from "./views.mjs";

// The community's record of administrative acts. Every route that changes people, roles,
// channels or the community itself writes one entry here, so moderators can see who did what.

/** @param {import("./state.mjs").State} state */
function entriesOf(state, communityId) {
  if (!state.audit.has(communityId)) state.audit.set(communityId, []);
  return state.audit.get(communityId);
}

/**
 * Writes one entry, oldest first in storage.
 * @param {{state: import("./state.mjs").State, user: {id: string}}} ctx the acting request
 * @param {string} action a dotted word such as "member.ban"
 * @param {string | null} targetId the person (or channel) acted on
 * @param {Record<string, unknown>} data what the entry's text needs
 */
export function writeAudit(ctx, community, action, targetId, data) {
  entriesOf(ctx.state, community.id).push({
    id: timeId(),
    actor_id: ctx.user.id,
    action,
    target_id: targetId,
    data,
    created_at: new Date().toISOString(),
  });
}

/** The name a later reader needs when the person is gone. */
export const nameOf = (state, userId) =>
  state.users.get(userId)?.display_name ?? null;

/**
 * Up to `limit` entries, newest first, older than the entry `before` when it is given (an
 * unknown `before` gives nothing older, as the page it names has gone).
 */
export function auditPage(state, communityId, limit, before) {
  const all = entriesOf(state, communityId);
  const end =
    before === undefined ? all.length : all.findIndex((e) => e.id === before);
  return all
    .slice(Math.max(0, end - limit), Math.max(0, end))
    .reverse()
    .map(({ actor_id, ...entry }) => ({
      ...entry,
      actor: userSummary(state.users.get(actor_id)),
    }));
}
