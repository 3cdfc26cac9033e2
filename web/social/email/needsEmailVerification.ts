import type { Me } from "../../core/records/users";

export const needsEmailVerification = (
  me: Pick<Me, "mail_enabled" | "email" | "email_verified">,
) => me.mail_enabled && me.email !== null && !me.email_verified;
