import { ownValue } from "../tables/ownValue";
import { hasForeignScheme, rememberableHost } from "./linkHost";
import type { LinkStep, MessageLink } from "./linkTypes";

const FIXED: Readonly<Record<string, LinkStep>> = {
  blocked: "blocked",
  lookalike: "lookalike",
  internal: "app",
};

export function linkAction(
  link: MessageLink,
  fromFriend: boolean,
  trusted: ReadonlySet<string>,
): LinkStep {
  // Anything but a web address ("javascript:", "data:", "file:") is never opened.
  if (hasForeignScheme(link.url)) return "blocked";
  const fixed = ownValue(FIXED, link.verdict);
  if (fixed) return fixed;
  if (!fromFriend) return "warn";
  if (link.verdict === "known") return "open";
  // A remembered host never waves through an address dressed up to look like it.
  const host = rememberableHost(link.url);
  return host !== null && trusted.has(host) ? "open" : "ask";
}
