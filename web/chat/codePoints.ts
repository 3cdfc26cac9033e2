/** Length in characters as a person counts them: an emoji's surrogate pair is one. */
export const codePointLength = (text: string) => [...text].length;

/** The first max characters, never cutting a surrogate pair in half. */
export function cutToCodePoints(text: string, max: number): string {
  if (text.length <= max) return text;
  const points = [...text];
  return points.length <= max ? text : points.slice(0, max).join("");
}
