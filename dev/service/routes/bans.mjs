import { nameOf, writeAudit } from "../audit.mjs";
import { activeBan, activeBans, bansOf } from "../bans.mjs";
import { toMembers } from "../events.mjs";
import { fail } from "../http.mjs";
import { requireOver, requireRight } from "../permissions.mjs";
import { text } from "../validate.mjs";
import { userSummary } from "../views.mjs";
import { dropFromVoice } from "../voiceRooms.mjs";
import { memberCommunity } from "./communities.mjs";

// Bans: the person leaves the community and its voice rooms at once, hears it on the socket,
// and cannot come back by an invite until the ban ends or a moderator lifts it.

const MAX_BAN_DAYS = 3650;
const DAY_MS = 86_400_000;

/** A whole number of days, or null for a ban without end. @returns {import("../validate.mjs").Rule} */
const banDays = () => ({
  nullable: true,
  check: (v) =>
    Number.isInteger(v) && v >= 1 && v <= MAX_BAN_DAYS
      ? null
      : `целое число дней от 1 до ${MAX_BAN_DAYS} или навсегда`,
});

function communityOf(ctx) {
  return memberCommunity(ctx.state, ctx.user, ctx.params.communityId);
}

/** @type {import("../router.mjs").Route[]} */
export const banRoutes = [
  {
    method: "POST",
    path: "/api/communities/:communityId/members/:userId/ban",
    body: { reason: text({ min: 0, max: 200 }), days: banDays() },
    handle(ctx) {
      const community = communityOf(ctx);
      const userId = ctx.params.userId;
      if (!community.members.has(userId)) throw fail(404, "Участник не найден");
      requireOver(community, ctx.user.id, userId, "ban_members");
      const { days } = ctx.body;
      const reason = ctx.body.reason.trim();
      bansOf(ctx.state, community.id).set(userId, {
        reason,
        until:
          days === null
            ? null
            : new Date(Date.now() + days * DAY_MS).toISOString(),
        by_id: ctx.user.id,
      });
      dropFromVoice(ctx, community, userId, "ban");
      toMembers(ctx, community, "member.left", {
        community_id: community.id,
        user_id: userId,
      });
      community.members.delete(userId);
      community.membersVersion += 1;
      writeAudit(ctx, community, "member.ban", userId, {
        name: nameOf(ctx.state, userId),
        days,
        reason,
      });
    },
  },
  {
    method: "GET",
    path: "/api/communities/:communityId/bans",
    handle(ctx) {
      const community = communityOf(ctx);
      requireRight(community, ctx.user.id, "ban_members");
      return activeBans(ctx.state, community.id).map(({ userId, ban }) => ({
        user: userSummary(ctx.state.users.get(userId)),
        ...ban,
      }));
    },
  },
  {
    method: "DELETE",
    path: "/api/communities/:communityId/bans/:userId",
    handle(ctx) {
      const community = communityOf(ctx);
      requireRight(community, ctx.user.id, "ban_members");
      const userId = ctx.params.userId;
      if (!activeBan(ctx.state, community.id, userId))
        throw fail(404, "Бан не найден");
      bansOf(ctx.state, community.id).delete(userId);
      writeAudit(ctx, community, "member.unban", userId, {
        name: nameOf(ctx.state, userId),
      });
    },
  },
];
