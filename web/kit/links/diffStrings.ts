export interface StringDiff {
  head: string;
  odd: string;
  tail: string;
}

// Where a look-alike address differs from the real one: the shared start, the odd
// middle of `a`, and the shared end (never overlapping the shared start of either).
export function diffStrings(a: string, b: string): StringDiff {
  const limit = Math.min(a.length, b.length);
  let start = 0;
  while (start < limit && a[start] === b[start]) start++;
  let end = 0;
  while (end < limit - start && a[a.length - 1 - end] === b[b.length - 1 - end])
    end++;
  return {
    head: a.slice(0, start),
    odd: a.slice(start, a.length - end),
    tail: a.slice(a.length - end),
  };
}
