export const MAX_USER_LIMIT = 500;

/** A typed user limit: 0 for none, null when the text is not a limit. */
export function parseUserLimit(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === "") return 0;
  if (!/^\d+$/.test(trimmed)) return null;
  const value = Number(trimmed);
  return value <= MAX_USER_LIMIT ? value : null;
}
