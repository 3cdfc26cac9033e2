import { randomInt } from "node:crypto";
import { assignAutoHandle } from "../handles.mjs";
import { fail } from "../http.mjs";
import { hashPassword, passwordMatches } from "../passwords.mjs";
import { issueToken } from "../tokens.mjs";
import { makeUser } from "../users.mjs";
import { email, text } from "../validate.mjs";
import { meView } from "../views.mjs";

const password = () => text({ min: 8, max: 128 });
const displayName = () => text({ min: 1, max: 32 });

function authResult(ctx, user) {
  return { token: issueToken(ctx.secret, user.id), user: meView(user) };
}

/** @type {import("../router.mjs").Route[]} */
export const authRoutes = [
  {
    method: "POST",
    path: "/api/auth/register",
    auth: "none",
    body: { email: email(), password: password(), display_name: displayName() },
    handle(ctx) {
      const { state, body } = ctx;
      if (state.userByEmail(body.email))
        throw fail(409, "Эта почта уже занята");
      const user = makeUser({
        email: body.email,
        password: body.password,
        display_name: body.display_name,
      });
      user.email_verified = false;
      assignAutoHandle(state, user, body.email);
      state.users.set(user.id, user);
      return authResult(ctx, user);
    },
  },
  {
    method: "POST",
    path: "/api/auth/login",
    auth: "none",
    body: { email: text({ max: 254 }), password: text({ max: 128 }) },
    handle(ctx) {
      const user = ctx.state.userByEmail(ctx.body.email);
      if (
        !user?.password ||
        !passwordMatches(user.password, ctx.body.password)
      ) {
        throw fail(401, "Неверная почта или пароль");
      }
      return authResult(ctx, user);
    },
  },
  {
    method: "POST",
    path: "/api/auth/password/forgot",
    auth: "none",
    body: { email: email() },
    handle({ state, body }) {
      // The answer is the same for unknown addresses: nobody learns who has an account.
      const user = state.userByEmail(body.email);
      if (user) {
        const code = String(randomInt(0, 1_000_000)).padStart(6, "0");
        state.resetCodes.set(user.email, code);
        state.outbox.push({ to: user.email, kind: "password-reset", code });
        // Whoever tries the client by hand reads the "mail" here.
        console.log(
          `pelk dev service: код сброса пароля для ${user.email}: ${code}`,
        );
      }
    },
  },
  {
    method: "POST",
    path: "/api/auth/password/reset",
    auth: "none",
    body: {
      email: email(),
      code: text({ min: 6, max: 6, pattern: /^\d{6}$/ }),
      password: password(),
    },
    handle(ctx) {
      const { state, body } = ctx;
      const user = state.userByEmail(body.email);
      if (!user || state.resetCodes.get(user.email) !== body.code)
        throw fail(400, "Неверный или устаревший код");
      state.resetCodes.delete(user.email);
      user.password = hashPassword(body.password);
      return authResult(ctx, user);
    },
  },
  {
    method: "POST",
    path: "/api/auth/guest",
    auth: "none",
    body: { invite_code: text({ max: 64 }), display_name: displayName() },
    handle(ctx) {
      const { state, body } = ctx;
      const invite = state.invites.get(body.invite_code);
      if (!invite) throw fail(404, "Приглашение не найдено или истекло");
      const user = makeUser({
        display_name: body.display_name,
        is_guest: true,
      });
      state.users.set(user.id, user);
      state.addMember(
        state.communities.get(invite.community_id),
        user.id,
        "guest",
      );
      return authResult(ctx, user);
    },
  },
  {
    method: "GET",
    path: "/api/auth/me",
    handle: ({ user }) => meView(user),
  },
  {
    method: "POST",
    path: "/api/auth/logout",
    handle({ state, token }) {
      state.revoked.add(token);
    },
  },
];
