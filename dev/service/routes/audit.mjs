import { auditPage } from "../audit.mjs";
import { requireRight } from "../permissions.mjs";
import { digits, uuid } from "../validate.mjs";
import { memberCommunity } from "./communities.mjs";

/** @type {import("../router.mjs").Route[]} */
export const auditRoutes = [
  {
    method: "GET",
    path: "/api/communities/:communityId/audit",
    query: {
      limit: digits({ min: 1, max: 100 }),
      before: uuid({ optional: true }),
    },
    handle(ctx) {
      const community = memberCommunity(
        ctx.state,
        ctx.user,
        ctx.params.communityId,
      );
      requireRight(community, ctx.user.id, "view_audit_log");
      return auditPage(
        ctx.state,
        community.id,
        Number(ctx.query.limit),
        ctx.query.before,
      );
    },
  },
];
