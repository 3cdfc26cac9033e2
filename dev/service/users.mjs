import { timeId } from "./ids.mjs";
import { hashPassword } from "./passwords.mjs";

/**
 * A user row. Accounts without a password (guests, the seeded crowd) cannot sign in.
 * @param {{id?: string, email?: string | null, password?: string | null, display_name: string,
 *   handle?: string | null, is_guest?: boolean, at?: number}} fields
 */
export function makeUser({
  id,
  email = null,
  password = null,
  display_name,
  handle = null,
  is_guest = false,
  at,
}) {
  const created = at ?? Date.now();
  return {
    id: id ?? timeId(created),
    email: email === null ? null : email.trim().toLowerCase(),
    password: password === null ? null : hashPassword(password),
    display_name: display_name.trim(),
    handle,
    avatar_url: null,
    pelkin: null,
    is_guest,
    about: "",
    created_at: new Date(created).toISOString(),
  };
}
