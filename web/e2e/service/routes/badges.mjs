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
  const { id } = community(ctx, "manage_badges");
  if (!ctx.state.communities.get(id).members.has(ctx.params.userId))
    throw fail(404, "Участник не найден");
  const badge = badgeOf(ctx, id);
  if (give) badge.holders.add(ctx.params.userId);
  else badge.holders.delete(ctx.params.userId);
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
      const { id, name } = community(ctx, "manage_badges");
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
      return badgeView(badge);
    },
  },
  {
    method: "DELETE",
    path: "/api/communities/:communityId/badges/:badgeId",
    handle(ctx) {
      const { id } = community(ctx, "manage_badges");
      const badge = badgeOf(ctx, id);
      const list = badgesOf(ctx.state, id);
      list.splice(list.indexOf(badge), 1);
      // Nobody holds a deleted badge, so nobody features it any longer.
      badge.holders.clear();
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
