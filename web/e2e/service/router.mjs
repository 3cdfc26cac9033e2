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
 * split before they are decoded, so an encoded "/" stays inside its segment.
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

function matchParts(pattern, parts) {
  if (pattern.length !== parts.length) return null;
  const params = {};
  for (let i = 0; i < pattern.length; i++) {
    if (pattern[i].startsWith(":")) {
      let value;
      try {
        value = decodeURIComponent(parts[i]);
      } catch {
        return null;
      }
      if (value === "") return null;
      params[pattern[i].slice(1)] = value;
    } else if (pattern[i] !== parts[i]) {
      return null;
    }
  }
  return params;
}
