// The order of the roles one may move (those below one's rank), most senior first, as the
// roles dialog sends it after a button press or a drop.

/** The key of the drop target below every movable role: the system roles. */
export const END_KEY = "end";

/** The role swapped with its neighbour (-1 up, +1 down); nothing moves at either end. */
export function movedBy(ids: readonly string[], id: string, step: -1 | 1) {
  const from = ids.indexOf(id);
  const to = from + step;
  if (from < 0 || to < 0 || to >= ids.length) return [...ids];
  const next = [...ids];
  [next[from], next[to]] = [next[to]!, next[from]!];
  return next;
}

/** The dragged role put just before the row dropped on, or last for the end. */
export function droppedOn(
  ids: readonly string[],
  dragged: string,
  key: string,
) {
  if (!ids.includes(dragged) || key === dragged) return [...ids];
  const rest = ids.filter((id) => id !== dragged);
  const at = key === END_KEY ? rest.length : rest.indexOf(key);
  if (at < 0) return [...ids];
  return [...rest.slice(0, at), dragged, ...rest.slice(at)];
}

export const sameOrder = (a: readonly string[], b: readonly string[]) =>
  a.length === b.length && a.every((id, i) => id === b[i]);
