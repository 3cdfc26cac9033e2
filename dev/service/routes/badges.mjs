import { writeAudit } from "../audit.mjs";
import { fail } from "../http.mjs";
import { timeId } from "../ids.mjs";
import { requireRight } from "../permissions.mjs";
import { oneOf } from "../rules.mjs";
import { text } from "../validate.mjs";
import { memberCommunity } from "./communities.mjs";

// A community's own badges: made and deleted by those with manage_badges, who also award
// them to members and take them back. Each badge lists its holders.

/** The glyphs and colours the client draws; anything else would show as a gray blank. */
export const BADGE_ICON_NAMES = [
  "pelkin",
  "star",
  "crown",
  "flame",
  "shield",
  "heart",
  "bolt",
  "crosshair",
  "trophy",
  "skull",
  "music",
  "leaf",
];
export const BADGE_COLOR_NAMES = [
  "amber",
  "red",
  "orange",
  "green",
  "teal",
  "blue",
  "violet",
  "pink",
  "gray",
];

function badgesOf(state, communityId) {
  if (!state.badges.has(communityId)) state.badges.set(communityId, []);
  return state.badges.get(communityId);
}

const badgeView = ({ holders, ...badge }) => ({
  ...badge,
  holders: [...holders],
});

function community(ctx, right) {
  const found = memberCommunity(ctx.state, ctx.user, ctx.params.communityId);
  if (right) requireRight(found, ctx.user.id, right);
  return found;
}

function badgeOf(ctx, communityId) {
  const badge = badgesOf(ctx.state, communityId).find(
    (b) => b.id === ctx.params.badgeId,
  );
  if (!badge) throw fail(404, "Бейдж не найден");
  return badge;
}

function holderChange(ctx, give) {
  const managed = community(ctx, "manage_badges");
  const { userId } = ctx.params;
  if (!managed.members.has(userId)) throw fail(404, "Участник не найден");
  const badge = badgeOf(ctx, managed.id);
  if (badge.holders.has(userId) !== give) {
    if (give) badge.holders.add(userId);
    else badge.holders.delete(userId);
    writeAudit(ctx, managed, give ? "badge.award" : "badge.revoke", userId, {
      badge: badge.name,
    });
  }
  return badgeView(badge);
}

const HOLDER_PATH =
  "/api/communities/:communityId/members/:userId/badges/:badgeId";

/** @type {import("../router.mjs").Route[]} */
export const badgeRoutes = [
  {
    method: "GET",
    path: "/api/communities/:communityId/badges",
    handle: (ctx) => badgesOf(ctx.state, community(ctx).id).map(badgeView),
  },
  {
    method: "POST",
    path: "/api/communities/:communityId/badges",
    body: {
      name: text({ max: 32 }),
      description: text({ min: 0, max: 140, label: "За что" }),
      icon: { ...oneOf(BADGE_ICON_NAMES), label: "Значок" },
      color: { ...oneOf(BADGE_COLOR_NAMES), label: "Цвет" },
    },
    handle(ctx) {
      const managed = community(ctx, "manage_badges");
      const { id, name } = managed;
      const badge = {
        id: timeId(),
        name: ctx.body.name.trim(),
        description: ctx.body.description.trim(),
        icon: ctx.body.icon,
        color: ctx.body.color,
        community_id: id,
        community_name: name,
        holders: new Set(),
      };
      badgesOf(ctx.state, id).push(badge);
      writeAudit(ctx, managed, "badge.create", badge.id, { name: badge.name });
      return badgeView(badge);
    },
  },
  {
    method: "DELETE",
    path: "/api/communities/:communityId/badges/:badgeId",
    handle(ctx) {
      const managed = community(ctx, "manage_badges");
      const badge = badgeOf(ctx, managed.id);
      const list = badgesOf(ctx.state, managed.id);
      list.splice(list.indexOf(badge), 1);
      // Nobody holds a deleted badge, so nobody features it any longer.
      badge.holders.clear();
      writeAudit(ctx, managed, "badge.delete", badge.id, { name: badge.name });
    },
  },
  {
    method: "PUT",
    path: HOLDER_PATH,
    handle: (ctx) => holderChange(ctx, true),
  },
  {
    method: "DELETE",
    path: HOLDER_PATH,
    handle: (ctx) => holderChange(ctx, false),
  },
];
