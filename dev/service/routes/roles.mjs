import { writeAudit } from "../audit.mjs";
import { toMembers } from "../events.mjs";
import { fail } from "../http.mjs";
import { BITS, rankOf, requireRight } from "../permissions.mjs";
import {
  bitsOnlyIn,
  MAX_CUSTOM_ROLES,
  requireOwnBits,
  requireRoleBelow,
  roleFields,
} from "../roleRules.mjs";
import { idList } from "../rules.mjs";
import { timeId } from "../ids.mjs";
import { rolesInOrder } from "../views.mjs";
import { memberCommunity } from "./communities.mjs";

// Roles of a community: made, changed, put in order and deleted by those who manage roles,
// only below their own rank. Every change reaches the members as the whole new role list.

function communityOf(ctx) {
  return memberCommunity(ctx.state, ctx.user, ctx.params.communityId);
}

function roleOf(community, roleId) {
  const role = community.roles.find((r) => r.id === roleId);
  if (!role) throw fail(404, "Роль не найдена");
  return role;
}

function rolesChanged(ctx, community) {
  toMembers(ctx, community, "roles.updated", {
    community_id: community.id,
    roles: rolesInOrder(community.roles),
  });
}

/** What a role change altered, as the audit log tells it. */
function changesOf(role, body) {
  const data = {
    name: body.name !== undefined ? [role.name, body.name] : role.name,
  };
  if (body.color !== undefined) data.color = body.color;
  if (body.hoist !== undefined) data.hoist = body.hoist;
  if (body.permissions !== undefined) {
    data.added = bitsOnlyIn(body.permissions, role.permissions, BITS);
    data.removed = bitsOnlyIn(role.permissions, body.permissions, BITS);
  }
  return data;
}

/** @type {import("../router.mjs").Route[]} */
export const roleRoutes = [
  {
    method: "POST",
    path: "/api/communities/:communityId/roles",
    body: roleFields({ optional: false }),
    handle(ctx) {
      const community = communityOf(ctx);
      requireRight(community, ctx.user.id, "manage_roles");
      const custom = community.roles.filter((r) => r.system === null);
      if (custom.length >= MAX_CUSTOM_ROLES)
        throw fail(409, `Своих ролей можно не больше ${MAX_CUSTOM_ROLES}`);
      requireOwnBits(community, ctx.user.id, 0, ctx.body.permissions);
      // A new role starts at the bottom, just above the system roles.
      for (const role of custom) role.position += 1;
      const role = {
        id: timeId(),
        name: ctx.body.name.trim(),
        color: ctx.body.color,
        permissions: ctx.body.permissions,
        position: 1,
        hoist: ctx.body.hoist,
        system: null,
      };
      community.roles.push(role);
      writeAudit(ctx, community, "role.create", role.id, { name: role.name });
      rolesChanged(ctx, community);
      return role;
    },
  },
  {
    method: "PATCH",
    path: "/api/communities/:communityId/roles/:roleId",
    body: roleFields({ optional: true }),
    handle(ctx) {
      const community = communityOf(ctx);
      const role = roleOf(community, ctx.params.roleId);
      requireRoleBelow(community, ctx.user.id, role);
      const body = { ...ctx.body };
      if (body.name !== undefined) body.name = body.name.trim();
      if (Object.keys(body).length === 0) throw fail(422, "Нечего менять");
      if (
        role.system !== null &&
        Object.keys(body).some((k) => k !== "permissions")
      )
        throw fail(409, "У системной роли меняются только права");
      if (body.permissions !== undefined)
        requireOwnBits(
          community,
          ctx.user.id,
          role.permissions,
          body.permissions,
        );
      const data = changesOf(role, body);
      Object.assign(role, body);
      writeAudit(ctx, community, "role.update", role.id, data);
      rolesChanged(ctx, community);
    },
  },
  {
    method: "DELETE",
    path: "/api/communities/:communityId/roles/:roleId",
    handle(ctx) {
      const community = communityOf(ctx);
      const role = roleOf(community, ctx.params.roleId);
      requireRoleBelow(community, ctx.user.id, role);
      if (role.system !== null)
        throw fail(409, "Системную роль удалить нельзя");
      community.roles = community.roles.filter((r) => r.id !== role.id);
      for (const membership of community.members.values())
        membership.roles = membership.roles.filter((id) => id !== role.id);
      community.membersVersion += 1;
      ctx.state.channelAccess.forEach((rules, channelId) =>
        ctx.state.channelAccess.set(
          channelId,
          rules.filter((rule) => rule.role_id !== role.id),
        ),
      );
      writeAudit(ctx, community, "role.delete", role.id, { name: role.name });
      rolesChanged(ctx, community);
    },
  },
  {
    // The order of the roles below the caller's own rank, most senior first; the roles
    // keep the places they held between them, so nothing above the caller moves.
    method: "PUT",
    path: "/api/communities/:communityId/roles/order",
    body: { role_ids: idList() },
    handle(ctx) {
      const community = communityOf(ctx);
      requireRight(community, ctx.user.id, "manage_roles");
      const rank = rankOf(community, ctx.user.id);
      const movable = community.roles.filter(
        (r) => r.system === null && r.position < rank,
      );
      const wanted = ctx.body.role_ids;
      const same =
        wanted.length === movable.length &&
        new Set(wanted).size === wanted.length &&
        movable.every((r) => wanted.includes(r.id));
      if (!same)
        throw fail(422, "Роли: нужны все роли ниже вашей, каждая один раз");
      const places = movable.map((r) => r.position).sort((a, b) => b - a);
      const byId = new Map(movable.map((r) => [r.id, r]));
      if (wanted.every((id, i) => byId.get(id).position === places[i])) return;
      wanted.forEach((id, i) => (byId.get(id).position = places[i]));
      writeAudit(ctx, community, "role.order", null, {
        order: wanted.map((id) => byId.get(id).name),
      });
      rolesChanged(ctx, community);
    },
  },
];
