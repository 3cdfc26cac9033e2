import type { Me } from "../core/records/users";

/** A beta tester who has not seen the welcome yet; guests never get it. */
export const needsBetaWelcome = (
  me: Pick<Me, "beta" | "beta_welcome_seen" | "is_guest">,
): boolean => me.beta && me.beta_welcome_seen === false && !me.is_guest;
