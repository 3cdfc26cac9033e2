/** Length in characters as a person counts them: an emoji's surrogate pair is one. */
export const codePointLength = (text: string) => [...text].length;

/** The first max characters, never cutting a surrogate pair in half. */
export function cutToCodePoints(text: string, max: number): string {
  if (text.length <= max) return text;
  const points = [...text];
  return points.length <= max ? text : points.slice(0, max).join("");
}

const isLowSurrogate = (code: number) => code >= 0xdc00 && code <= 0xdfff;

/**
 * An edit of a capped text: the edited text when it fits; otherwise only what the edit
 * inserted is cut, so typing or pasting in the middle never drops the text's end. Nothing
 * of the insertion fits: the previous text stays. caret is where the insertion ends.
 */
export function capEdit(
  previous: string,
  next: string,
  max: number,
): { text: string; caret: number | null } {
  if (codePointLength(next) <= max) return { text: next, caret: null };
  const shorter = Math.min(previous.length, next.length);
  let head = 0;
  while (head < shorter && previous[head] === next[head]) head += 1;
  // Never split a surrogate pair between the kept part and the insertion.
  if (head > 0 && isLowSurrogate(next.charCodeAt(head))) head -= 1;
  let tail = 0;
  while (
    tail < shorter - head &&
    previous[previous.length - 1 - tail] === next[next.length - 1 - tail]
  )
    tail += 1;
  if (tail > 0 && isLowSurrogate(next.charCodeAt(next.length - tail)))
    tail -= 1;
  const before = next.slice(0, head);
  const after = next.slice(next.length - tail);
  const room = max - codePointLength(before) - codePointLength(after);
  const inserted = cutToCodePoints(
    next.slice(head, next.length - tail),
    Math.max(0, room),
  );
  if (inserted === "" && next.length >= previous.length)
    return { text: previous, caret: head };
  return {
    text: before + inserted + after,
    caret: before.length + inserted.length,
  };
}

/** A form field's edit under a cap of max characters, as the message box takes one. */
export const capText = (previous: string, next: string, max: number) =>
  capEdit(previous, next, max).text;
