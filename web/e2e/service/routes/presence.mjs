import { toMembers } from "../events.mjs";
import { activity, bool, oneOf } from "../rules.mjs";
import { meView, presenceOf } from "../views.mjs";

const STATUSES = ["online", "away", "dnd", "invisible"];

/** @type {import("../router.mjs").Route[]} */
export const presenceRoutes = [
  {
    method: "PUT",
    path: "/api/auth/me/presence",
    body: {
      status: oneOf(STATUSES, { optional: true }),
      activity: activity({ optional: true, nullable: true }),
      auto_away: bool({ optional: true }),
    },
    handle(ctx) {
      const { state, user, body } = ctx;
      if (
        body.status !== undefined &&
        body.status !== (user.status ?? "online")
      ) {
        user.status = body.status;
        user.status_since =
          body.status === "away" || body.status === "dnd"
            ? new Date().toISOString()
            : null;
      }
      if (body.activity !== undefined) user.activity = body.activity;
      if (body.auto_away !== undefined) user.auto_away = body.auto_away;
      // Whoever changes a status is using the client right now.
      state.online.add(user.id);
      for (const community of state.communitiesOf(user.id))
        toMembers(ctx, community, "presence", {
          user_id: user.id,
          community_id: community.id,
          ...presenceOf(state, user.id),
        });
      return meView(user);
    },
  },
];
