import { fail } from "./http.mjs";

/**
 * @typedef {import("./validate.mjs").Rule} Rule
 * @typedef {{
 *   method: string, path: string,
 *   auth?: "required" | "optional" | "none",
 *   body?: Record<string, Rule> | "optional-json",
 *   query?: Record<string, Rule>,
 *   handle: (ctx: any) => unknown,
 * }} Route
 */

/** The answers of a request no route serves: what a client method meets before it is built. */
export const NO_ROUTE_TEXT = "Не найдено";
export const NO_METHOD_TEXT = "Метод не поддерживается";

/**
 * Matches a request path against routes written like "/api/communities/:id". Segments are
 * split before they are decoded, so an encoded "/" stays inside its segment. A last segment
 * written "*name" takes the rest of the path, one or more segments, each decoded and joined
 * by "/".
 * @param {Route[]} routes
 */
export function createRouter(routes) {
  const compiled = routes.map((route) => ({
    route,
    parts: route.path.split("/"),
  }));
  return (method, pathname) => {
    const parts = pathname.split("/");
    let pathKnown = false;
    for (const { route, parts: pattern } of compiled) {
      const params = matchParts(pattern, parts);
      if (params === null) continue;
      pathKnown = true;
      if (route.method === method) return { route, params };
    }
    throw pathKnown ? fail(405, NO_METHOD_TEXT) : fail(404, NO_ROUTE_TEXT);
  };
}

function decodedSegment(part) {
  try {
    const value = decodeURIComponent(part);
    return value === "" ? null : value;
  } catch {
    return null;
  }
}

function matchParts(pattern, parts) {
  const last = pattern.length - 1;
  const rest = pattern[last].startsWith("*");
  if (rest ? parts.length < pattern.length : pattern.length !== parts.length)
    return null;
  const params = {};
  for (let i = 0; i < pattern.length; i++) {
    if (rest && i === last) {
      const segments = parts.slice(i).map(decodedSegment);
      if (segments.includes(null)) return null;
      params[pattern[i].slice(1)] = segments.join("/");
    } else if (pattern[i].startsWith(":")) {
      const value = decodedSegment(parts[i]);
      if (value === null) return null;
      params[pattern[i].slice(1)] = value;
    } else if (pattern[i] !== parts[i]) {
      return null;
    }
  }
  return params;
}
