import { fail } from "../http.mjs";
import { bool } from "../rules.mjs";
import { linkedSteam } from "../steamAccounts.mjs";
import { meView } from "../views.mjs";
import { announceProfile } from "./profile.mjs";

// What the account takes from its linked Steam account, and letting go of the link.

const NAME_MAX = 32;

/** @type {import("../router.mjs").Route[]} */
export const steamLinkRoutes = [
  {
    method: "POST",
    path: "/api/auth/steam/from",
    body: { name: bool({ optional: true }), avatar: bool({ optional: true }) },
    handle(ctx) {
      const { user, body } = ctx;
      if ((body.name === true) === (body.avatar === true))
        throw fail(422, "Из Steam берут что-то одно: ник или аватар");
      const steam = linkedSteam(user);
      if (body.name) {
        const name = steam.name?.replace(/\s+/g, " ").trim() ?? "";
        if (name === "") throw fail(409, "Steam не отдал ник");
        user.display_name = [...name].slice(0, NAME_MAX).join("").trim();
      } else {
        if (!steam.avatar_url) throw fail(409, "Steam не отдал аватар");
        user.avatar_url = steam.avatar_url;
      }
      announceProfile(ctx);
      return meView(user);
    },
  },
  {
    method: "DELETE",
    path: "/api/auth/steam",
    handle({ user }) {
      linkedSteam(user);
      // Without an address the account would have no way in left.
      if (user.email === null)
        throw fail(
          409,
          "Отвязать Steam можно, когда привязан email: иначе войти будет нечем.",
        );
      user.steam = null;
      return meView(user);
    },
  },
];
