import { parseAppLink, type AppLink } from "./appLink";

const LINK_KEYS = ["channel", "invite", "u"] as const;

export function linkFromPageUrl(): AppLink | null {
  return parseAppLink(location.href);
}

/** Once a link is handled, a reload must not handle it again. */
export function clearLinkParams(): void {
  const url = new URL(location.href);
  if (!LINK_KEYS.some((key) => url.searchParams.has(key))) return;
  for (const key of LINK_KEYS) url.searchParams.delete(key);
  history.replaceState(history.state, "", url.href);
}
