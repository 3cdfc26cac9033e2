import { changePresence } from "../events.mjs";
import { activity, bool, oneOf } from "../rules.mjs";
import { meView } from "../views.mjs";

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
      const { user, body } = ctx;
      changePresence(ctx, user.id, () => {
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
      });
      return meView(user);
    },
  },
];
