const NOT_LETTER_OR_DIGIT = /[^\p{L}\p{N}]/gu;

export function initials(text: string): string {
  const words = text
    .split(/\s+/u)
    .map((word) => word.replace(NOT_LETTER_OR_DIGIT, ""))
    .filter((word) => word.length > 0);
  if (words.length === 0) return "?";
  // Array.from keeps a letter outside the basic plane whole.
  return words
    .slice(0, 2)
    .map((word) => Array.from(word)[0]!.toUpperCase())
    .join("");
}
