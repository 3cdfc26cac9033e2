import { ApiError } from "../api/apiError";
import { invokeShell, isDesktop } from "./shell";
import {
  isSteamLoginUrl,
  REFUSED_STEAM_LOGIN,
  STEAM_PROFILE_BASE,
} from "./steamAddress";

/** A link typed or pasted without a scheme is taken for a web address. */
export function withWebScheme(url: string): string {
  return /^https?:\/\//i.test(url) ? url : `https://${url}`;
}

export async function openLink(url: string): Promise<void> {
  const target = withWebScheme(url);
  if (isDesktop) {
    await invokeShell("open_link", { url: target });
    return;
  }
  window.open(target, "_blank", "noopener,noreferrer");
}

/**
 * A blank tab opened while the click is still being handled, so that the browser lets it
 * through; the Steam page is loaded into it once the service has answered.
 */
export function openBlankPopup(): Window | null {
  if (isDesktop) return null;
  const popup = window.open("about:blank", "_blank");
  // Steam's page must not be able to reach back into this one.
  if (popup) popup.opener = null;
  return popup;
}

export async function openSteamLogin(
  url: string,
  popup?: Window | null,
): Promise<void> {
  if (isDesktop) {
    await invokeShell("open_steam_login", { url });
    return;
  }
  if (!isSteamLoginUrl(url)) throw new ApiError(REFUSED_STEAM_LOGIN, 0);
  if (popup) popup.location.href = url;
  else window.open(url, "_blank", "noopener");
}

export async function openSteamProfile(steamId: string): Promise<void> {
  if (isDesktop) {
    await invokeShell("open_steam_profile", { steamId });
    return;
  }
  window.open(
    STEAM_PROFILE_BASE + encodeURIComponent(steamId),
    "_blank",
    "noopener",
  );
}
