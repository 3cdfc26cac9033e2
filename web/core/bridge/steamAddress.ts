import { loopbackOverride, PRODUCTION_API_BASE } from "../api/settings";

const FALLBACK_PROFILE_BASE = "https://steamcommunity.com/profiles/";

/** The Steam profile address of the build; the sign-in page lives on the same host. */
export const STEAM_PROFILE_BASE =
  import.meta.env.VITE_PELK_STEAM_PROFILE_BASE || FALLBACK_PROFILE_BASE;

export const REFUSED_STEAM_LOGIN = "разрешена только страница входа Steam";

function steamLoginPrefix(profileBase: string): string {
  return `https://${new URL(profileBase).host}/openid/login?`;
}

// Characters that could smuggle a second argument or a different address past the check.
const UNSAFE = /[\s"\\\u0085]/u;

/**
 * The same rule the desktop shell applies before it opens the page: Steam's sign-in page
 * over https and nothing else. A service on this machine (the development service) may
 * show its own stand-in page, on its own loopback address only.
 */
export function isSteamLoginUrl(
  url: string,
  profileBase: string = STEAM_PROFILE_BASE,
  apiBase: string = PRODUCTION_API_BASE,
): boolean {
  if (UNSAFE.test(url)) return false;
  if (url.startsWith(steamLoginPrefix(profileBase))) return true;
  const loopback = loopbackOverride(apiBase);
  return loopback !== null && url.startsWith(`${loopback}/openid/login?`);
}
