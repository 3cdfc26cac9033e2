import type { PeopleSelection } from "./peopleSelection";

/** The selection with the id added when absent, removed when present. */
export function toggled(ids: ReadonlySet<string>, id: string): Set<string> {
  const next = new Set(ids);
  if (next.has(id)) next.delete(id);
  else next.add(id);
  return next;
}

/**
 * The selection with every id between the anchor and the id (both included) added, or null
 * when either is not in the order, in which case the click is a toggle.
 */
export function extended(
  ids: ReadonlySet<string>,
  anchorId: string | null,
  id: string,
  orderedIds: readonly string[],
): Set<string> | null {
  const from = anchorId === null ? -1 : orderedIds.indexOf(anchorId);
  const to = orderedIds.indexOf(id);
  if (from < 0 || to < 0) return null;
  const [low, high] = from < to ? [from, to] : [to, from];
  return new Set([...ids, ...orderedIds.slice(low, high + 1)]);
}

type Modifiers = Pick<MouseEvent, "ctrlKey" | "metaKey" | "shiftKey">;

/** Handles a Ctrl/Meta or Shift click on a person; false leaves the plain click to the caller. */
export function applySelectionClick(
  event: Modifiers,
  selection: Pick<PeopleSelection, "ids" | "toggle" | "extend">,
  id: string,
  orderedIds: readonly string[],
): boolean {
  if (event.ctrlKey || event.metaKey) {
    selection.toggle(id);
    return true;
  }
  if (event.shiftKey && selection.ids.size > 0) {
    selection.extend(id, orderedIds);
    return true;
  }
  return false;
}
