import { randomBytes } from "node:crypto";
import { fail } from "../http.mjs";
import { issueToken } from "../tokens.mjs";
import { meView } from "../views.mjs";

/** The stand-in for Steam's sign-in page is served by this service, on its own address. */
export const FAKE_STEAM_PATH = "/openid/login";

/** @type {import("../router.mjs").Route[]} */
export const steamRoutes = [
  {
    method: "POST",
    path: "/api/auth/steam/start",
    // Signed in, the same page links Steam to the account instead of signing in.
    auth: "optional",
    handle({ state, origin, user }) {
      const ticket = randomBytes(12).toString("hex");
      state.steamTickets.set(ticket, {
        status: "pending",
        linkUserId: user?.id ?? null,
      });
      return {
        ticket,
        url: `${origin}${FAKE_STEAM_PATH}?openid.mode=checkid_setup&ticket=${ticket}`,
      };
    },
  },
  {
    method: "GET",
    path: "/api/auth/steam/tickets/:ticket",
    auth: "none",
    handle({ state, secret, params }) {
      const entry = state.steamTickets.get(params.ticket);
      if (!entry) throw fail(404, "Вход через Steam не найден");
      if (entry.status === "done") {
        // A ticket signs in once.
        state.steamTickets.delete(params.ticket);
        const user = state.users.get(entry.userId);
        return {
          status: "done",
          session: { token: issueToken(secret, user.id), user: meView(user) },
        };
      }
      if (entry.status === "failed") {
        state.steamTickets.delete(params.ticket);
        return { status: "failed", error: entry.error };
      }
      return { status: "pending" };
    },
  },
  {
    method: "GET",
    path: "/api/client/latest",
    auth: "optional",
    handle: ({ origin }) => ({
      version: "0.22.1",
      download_url: `${origin}/download/pelk-setup-0.22.1.exe`,
    }),
  },
];
