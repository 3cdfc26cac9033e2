import { OPEN_STATUSES, REPORT_STATUSES } from "./reportStore.mjs";

export const QUEUE_PAGE = 50;

// What the search field means: "#12" a report number, "@vera" an author's handle, anything
// else words in the description.
function matchesSearch(state, report, q) {
  const number = /^#(\d+)$/.exec(q);
  if (number) return report.id === Number(number[1]);
  if (q.startsWith("@")) {
    const author = state.users.get(report.author_id);
    return author?.handle?.toLowerCase() === q.slice(1).toLowerCase();
  }
  return report.description.toLowerCase().includes(q.toLowerCase());
}

/**
 * One page of the queue, newest first, with the counts of the views.
 * @param {any} state @param {string} staffId
 * @param {{statuses: string[], category?: string, version?: string, assignee?: string,
 *   hang: boolean, q?: string, beforeId?: number}} filter
 */
export function queuePage(state, staffId, filter) {
  const all = [...state.reports.values()].sort((a, b) => b.id - a.id);
  const keep = (r) =>
    (filter.statuses.length === 0 || filter.statuses.includes(r.status)) &&
    (filter.category === undefined || r.category === filter.category) &&
    (filter.version === undefined || r.client_version === filter.version) &&
    (filter.assignee !== "me" || r.assignee_id === staffId) &&
    (filter.assignee !== "none" || r.assignee_id === null) &&
    (!filter.hang || r.flags.ui_hang) &&
    (filter.q === undefined || matchesSearch(state, r, filter.q)) &&
    (filter.beforeId === undefined || r.id < filter.beforeId);
  const counts = Object.fromEntries(REPORT_STATUSES.map((s) => [s, 0]));
  for (const r of all) counts[r.status] += 1;
  const open = all.filter((r) => OPEN_STATUSES.includes(r.status));
  return {
    items: all.filter(keep).slice(0, QUEUE_PAGE),
    counts,
    mine: open.filter((r) => r.assignee_id === staffId).length,
    unassigned: open.filter((r) => r.assignee_id === null).length,
  };
}
