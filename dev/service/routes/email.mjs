import {
  codeRefusal,
  issueCode,
  resendWait,
  setAddress,
  takeEmailChange,
} from "../emailCodes.mjs";
import { fail } from "../http.mjs";
import { hashPassword, passwordMatches } from "../passwords.mjs";
import { email, text } from "../validate.mjs";
import { meView } from "../views.mjs";

// The account's sign-in address: linking one, confirming it with a mailed code, changing it.

const password = () => text({ min: 8, max: 128 });

function addressFree(state, user, address) {
  const holder = state.userByEmail(address);
  if (holder && holder.id !== user.id) throw fail(409, "Эта почта уже занята");
}

/** @type {import("../router.mjs").Route[]} */
export const emailRoutes = [
  {
    method: "POST",
    path: "/api/auth/email",
    body: { email: email(), password: password() },
    handle({ state, user, body }) {
      if (user.email !== null) throw fail(409, "Почта уже привязана");
      addressFree(state, user, body.email);
      setAddress(state, user, body.email);
      user.password = hashPassword(body.password);
      // Linking an address is what turns a guest into an account of its own.
      user.is_guest = false;
      return meView(user);
    },
  },
  {
    method: "POST",
    path: "/api/auth/email/code",
    handle({ state, user }) {
      if (user.email === null) throw fail(409, "Почта не привязана");
      if (user.email_verified) throw fail(409, "Почта уже подтверждена");
      if (resendWait(state, user.id) > 0)
        throw fail(
          429,
          "Код уже отправлен, новый можно запросить через минуту",
        );
      issueCode(state, user);
    },
  },
  {
    method: "POST",
    path: "/api/auth/email/verify",
    body: { code: text({ min: 6, max: 6 }) },
    handle({ state, user, body }) {
      const refusal = codeRefusal(state, user.id, body.code);
      if (refusal) throw fail(refusal.status, refusal.detail);
      user.email_verified = true;
      return meView(user);
    },
  },
  {
    method: "POST",
    path: "/api/auth/email/change",
    body: { email: email(), password: text({ max: 128 }) },
    handle({ state, user, body }) {
      if (!user.password || !passwordMatches(user.password, body.password))
        throw fail(403, "Неверный пароль");
      addressFree(state, user, body.email);
      if (!takeEmailChange(user))
        throw fail(429, "Почту можно менять не чаще 3 раз в неделю");
      setAddress(state, user, body.email);
      return meView(user);
    },
  },
];
