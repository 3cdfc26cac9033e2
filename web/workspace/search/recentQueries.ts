import { RECENT_QUERIES_MAX, SERVER_QUERY_MIN } from "./searchScopes";

export const recentKey = (userId: string) => `pelk:search:${userId}`;

/** What was stored, or nothing when it is not a list of texts. */
export function parseRecent(raw: string | null): string[] {
  if (raw === null) return [];
  try {
    const value: unknown = JSON.parse(raw);
    return Array.isArray(value) && value.every((q) => typeof q === "string")
      ? value.slice(0, RECENT_QUERIES_MAX)
      : [];
  } catch {
    return [];
  }
}

/** The list with the query first, an earlier entry equal but for case gone, five at most. */
export function withRecent(list: readonly string[], query: string): string[] {
  if (query.length < SERVER_QUERY_MIN) return [...list];
  const folded = query.toLowerCase();
  return [query, ...list.filter((q) => q.toLowerCase() !== folded)].slice(
    0,
    RECENT_QUERIES_MAX,
  );
}

export function loadRecent(userId: string): string[] {
  try {
    return parseRecent(localStorage.getItem(recentKey(userId)));
  } catch {
    return [];
  }
}

export function saveRecent(userId: string, list: readonly string[]): void {
  try {
    if (list.length === 0) localStorage.removeItem(recentKey(userId));
    else localStorage.setItem(recentKey(userId), JSON.stringify(list));
  } catch {
    // A page without storage just forgets its recent queries.
  }
}
