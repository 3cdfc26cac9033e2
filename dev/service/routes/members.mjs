import { nameOf, writeAudit } from "../audit.mjs";
import { memberChanged, toMembers } from "../events.mjs";
import { fail } from "../http.mjs";
import { rankOf, requireOver, requireRight } from "../permissions.mjs";
import { idList, oneOf } from "../rules.mjs";
import { integer } from "../validate.mjs";
import { syncSpeaking } from "../mediaServers.mjs";
import { dropFromVoice } from "../voiceRooms.mjs";
import { memberCommunity } from "./communities.mjs";

const MAX_TIMEOUT_MINUTES = 28 * 24 * 60;
/** The owner is made by creating a community, never by this change. */
const LEGACY_ROLES = ["admin", "member", "guest"];

function target(ctx) {
  const community = memberCommunity(
    ctx.state,
    ctx.user,
    ctx.params.communityId,
  );
  const membership = community.members.get(ctx.params.userId);
  if (!membership) throw fail(404, "Участник не найден");
  return { community, membership, userId: ctx.params.userId };
}

// Node's timers hold at most about 24.8 days; longer timeouts wait in steps.
const LONGEST_TIMER_MS = 2 ** 31 - 1;

/** Runs `then` once that timeout is over, unless it was changed or lifted before. */
function whenTimeoutEnds(membership, until, then) {
  const left = Date.parse(until) - Date.now();
  setTimeout(
    () => {
      if (membership.timeout_until !== until) return;
      if (Date.parse(until) > Date.now())
        whenTimeoutEnds(membership, until, then);
      else void then();
    },
    Math.min(Math.max(left, 0), LONGEST_TIMER_MS),
  ).unref();
}

/** @type {import("../router.mjs").Route[]} */
export const memberRoutes = [
  {
    // Removing oneself is leaving; removing another is a kick.
    method: "DELETE",
    path: "/api/communities/:communityId/members/:userId",
    handle(ctx) {
      const { community, userId } = target(ctx);
      if (userId === ctx.user.id) {
        if (community.owner_id === userId)
          throw fail(409, "Владелец не может выйти из своего сообщества");
      } else {
        requireOver(community, ctx.user.id, userId, "kick_members");
        writeAudit(ctx, community, "member.kick", userId, {
          name: nameOf(ctx.state, userId),
        });
      }
      const data = { community_id: community.id, user_id: userId };
      // Someone removed is out of the community's rooms at once; one who leaves hangs up.
      if (userId !== ctx.user.id) dropFromVoice(ctx, community, userId, "kick");
      toMembers(ctx, community, "member.left", data);
      community.members.delete(userId);
      community.membersVersion += 1;
    },
  },
  {
    // The legacy role; with roles, the member's system role follows it.
    method: "PATCH",
    path: "/api/communities/:communityId/members/:userId",
    body: { role: oneOf(LEGACY_ROLES) },
    handle(ctx) {
      const { community, membership, userId } = target(ctx);
      requireOver(community, ctx.user.id, userId, "assign_roles");
      const { role } = ctx.body;
      if (role === "admin" && community.owner_id !== ctx.user.id)
        throw fail(403, "Сделать админом может только владелец");
      if (role !== "guest" && ctx.state.users.get(userId)?.is_guest)
        throw fail(
          409,
          "Гостевой аккаунт станет участником, когда привяжет почту или Steam",
        );
      if (membership.role === role) return;
      writeAudit(ctx, community, "member.role", userId, {
        old: membership.role,
        new: role,
      });
      membership.role = role;
      const system = role === "guest" ? "guest" : "member";
      membership.roles = community.roles
        .filter((r) =>
          r.system === null
            ? membership.roles.includes(r.id)
            : r.system === system,
        )
        .map((r) => r.id);
      community.membersVersion += 1;
      memberChanged(ctx, community, userId);
    },
  },
  {
    method: "PUT",
    path: "/api/communities/:communityId/members/:userId/roles",
    body: { role_ids: idList() },
    handle(ctx) {
      const { community, membership, userId } = target(ctx);
      // One's own roles change with the right alone; the rank rule below still keeps them
      // to roles under one's own, so nobody raises themselves.
      if (userId === ctx.user.id)
        requireRight(community, ctx.user.id, "assign_roles");
      else requireOver(community, ctx.user.id, userId, "assign_roles");
      const rank = rankOf(community, ctx.user.id);
      const byId = new Map(community.roles.map((r) => [r.id, r]));
      const wanted = new Set(ctx.body.role_ids);
      for (const id of wanted)
        if (!byId.has(id)) throw fail(404, "Роль не найдена");
      // System roles stay as they are; others change only below the actor's rank.
      const touched = community.roles.filter(
        (r) =>
          r.system === null &&
          wanted.has(r.id) !== membership.roles.includes(r.id),
      );
      if (touched.some((r) => r.position >= rank))
        throw fail(403, "Можно выдавать и снимать только роли ниже своей");
      if (
        [...wanted].some(
          (id) =>
            byId.get(id).system !== null && !membership.roles.includes(id),
        )
      )
        throw fail(409, "Системные роли не выдаются");
      writeAudit(ctx, community, "member.roles", userId, {
        added: touched.filter((r) => wanted.has(r.id)).map((r) => r.name),
        removed: touched.filter((r) => !wanted.has(r.id)).map((r) => r.name),
      });
      membership.roles = community.roles
        .filter((r) =>
          r.system === null
            ? wanted.has(r.id)
            : membership.roles.includes(r.id),
        )
        .map((r) => r.id);
      community.membersVersion += 1;
      memberChanged(ctx, community, userId);
    },
  },
  {
    method: "POST",
    path: "/api/communities/:communityId/members/:userId/timeout",
    body: { minutes: integer({ min: 0, max: MAX_TIMEOUT_MINUTES }) },
    handle(ctx) {
      const { community, membership, userId } = target(ctx);
      requireOver(community, ctx.user.id, userId, "timeout_members");
      membership.timeout_until =
        ctx.body.minutes === 0
          ? null
          : new Date(Date.now() + ctx.body.minutes * 60_000).toISOString();
      writeAudit(
        ctx,
        community,
        ctx.body.minutes === 0 ? "member.timeout_clear" : "member.timeout",
        userId,
        ctx.body.minutes === 0 ? {} : { minutes: ctx.body.minutes },
      );
      // The member's card changed: member lists cached by version are stale now.
      community.membersVersion += 1;
      memberChanged(ctx, community, userId);
      void syncSpeaking(ctx.state, ctx.media, community.id, userId);
      if (membership.timeout_until !== null)
        whenTimeoutEnds(membership, membership.timeout_until, () =>
          syncSpeaking(ctx.state, ctx.media, community.id, userId),
        );
    },
  },
];
