import { openableUrl, rememberableHost, toast, trustHost } from "../../kit";
import { openLink } from "../../core/bridge";
import { parseAppLink } from "../../core/links/appLink";
import { OPEN_LINK_EVENT } from "../../core/roots/useLinkIntake";

const OPEN_FAILED_TEXT = "Не получилось открыть ссылку";

/** Hands a web address to the system browser; anything else is never handed over. */
export function openOutside(url: string): void {
  const target = openableUrl(url);
  if (target === null) {
    toast(OPEN_FAILED_TEXT, { kind: "error" });
    return;
  }
  openLink(target).catch(() => toast(OPEN_FAILED_TEXT, { kind: "error" }));
}

/** A link into the product itself is followed here, as an invite or a profile link is. */
export function openInside(url: string): void {
  if (parseAppLink(url))
    window.dispatchEvent(new CustomEvent(OPEN_LINK_EVENT, { detail: url }));
  else openOutside(url);
}

/** "Don't ask again" remembers the host the browser will really visit, where it can. */
export function trustVisitedHost(url: string): void {
  const host = rememberableHost(url);
  if (host !== null) trustHost(host);
}
