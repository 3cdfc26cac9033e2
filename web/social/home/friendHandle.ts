import { parseAppLink } from "../../core/links/appLink";

/** Shorter handles are never looked up: one letter would match half the service. */
export const LOOKUP_MIN_LENGTH = 2;

const LINK_START = /^(https?|pelk):\/\//i;

/**
 * The handle a person typed or pasted into the add-friend field: a profile link gives the
 * handle it names (or nothing, when it is some other link); anything else is a handle
 * with an optional "@" in any case.
 */
export function friendHandleOf(typed: string): string {
  const text = typed.trim();
  if (LINK_START.test(text)) {
    const link = parseAppLink(text);
    return link?.kind === "user" ? link.handle : "";
  }
  return text.replace(/^@/, "").toLowerCase();
}
