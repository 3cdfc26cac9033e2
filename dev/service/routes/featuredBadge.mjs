import { heldBadges, publicBadge } from "../featuredBadges.mjs";
import { fail } from "../http.mjs";
import { text } from "../validate.mjs";
import { meView } from "../views.mjs";
import { announceProfile } from "./profile.mjs";

// The user's own badges, and the one of them shown next to their name.

/** @type {import("../router.mjs").Route[]} */
export const featuredBadgeRoutes = [
  {
    method: "GET",
    path: "/api/auth/me/badges",
    handle: ({ state, user }) => heldBadges(state, user).map(publicBadge),
  },
  {
    method: "PUT",
    path: "/api/auth/me/badge",
    body: { badge_id: text({ max: 64, nullable: true, label: "Бейдж" }) },
    handle(ctx) {
      const { state, user, body } = ctx;
      const id = body.badge_id;
      const badge =
        id === null
          ? null
          : heldBadges(state, user).find((held) => held.id === id);
      if (badge === undefined) throw fail(404, "Такого бейджа у вас нет");
      user.featured_badge = badge;
      announceProfile(ctx);
      return meView(user);
    },
  },
];
