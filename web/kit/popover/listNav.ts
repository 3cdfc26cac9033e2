// Moving through a list in which some entries cannot be chosen: the keys skip them
// and wrap around at the ends.

export function nextEnabled(
  enabled: readonly boolean[],
  from: number,
  step: 1 | -1,
): number {
  const count = enabled.length;
  for (let i = 1; i <= count; i++) {
    const at = (((from + step * i) % count) + count) % count;
    if (enabled[at]) return at;
  }
  return from;
}

export function firstEnabled(enabled: readonly boolean[]): number {
  return enabled.indexOf(true);
}

export function lastEnabled(enabled: readonly boolean[]): number {
  return enabled.lastIndexOf(true);
}

/** A key that types one visible character, with no shortcut modifier held. */
export function typedCharacter(event: {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
}): string | null {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  return [...event.key].length === 1 && event.key.trim() !== ""
    ? event.key
    : null;
}
