/** How much of a message a toast quotes. */
export const TOAST_BODY_MAX = 80;

/**
 * The start of a message for a toast. Counted in code points, so an emoji at the cut is kept
 * whole or dropped whole, never left as half a surrogate pair.
 */
export function toastBody(body: string, max = TOAST_BODY_MAX): string {
  const points = Array.from(body);
  return points.length > max ? `${points.slice(0, max).join("")}…` : body;
}
