// Matching is plain substring search on case-folded text: a query is never a pattern, so
// "(", "[a" or "\" are looked for as they are.

/** Lower case, one code unit for one, so that positions in the folded text are the original's. */
export function foldCase(text: string): string {
  let folded = "";
  for (const unit of text) {
    const lower = unit.toLowerCase();
    folded += lower.length === unit.length ? lower : unit;
  }
  return folded;
}

/** Where the query first occurs in the text, ignoring case; -1 when it does not. */
export function findFolded(text: string, query: string): number {
  return foldCase(text).indexOf(foldCase(query));
}

const WORD_START_AFTER = /[\s«_-]/;

/**
 * −1 when the query is absent; otherwise higher for an occurrence that starts the text (3),
 * starts a word (2) or sits inside one (1), and among equals higher for a shorter text.
 */
export function scoreText(
  text: string | null | undefined,
  query: string,
): number {
  if (text == null) return -1;
  const at = findFolded(text, query);
  if (at < 0) return -1;
  const weight = at === 0 ? 3 : WORD_START_AFTER.test(text[at - 1]!) ? 2 : 1;
  return weight * 1000 - text.length;
}

/**
 * The items that match on any of their texts, best first, ties in their given order. An
 * empty query keeps everything as given.
 */
export function rankItems<T>(
  items: readonly T[],
  texts: (item: T) => readonly (string | null | undefined)[],
  query: string,
): T[] {
  if (query === "") return [...items];
  return items
    .map((item) => ({
      item,
      score: Math.max(-1, ...texts(item).map((t) => scoreText(t, query))),
    }))
    .filter((entry) => entry.score >= 0)
    .sort((a, b) => b.score - a.score)
    .map((entry) => entry.item);
}
