import { fail } from "./http.mjs";
import { linksIn } from "./linkVerdicts.mjs";
import { phishingDomains } from "./phishingBase.mjs";
import { userSummary } from "./views.mjs";

// Complaints as the support console reads them. Verdicts on the conversation's links are
// decided now, against today's phishing base.

export const COMPLAINT_STATUSES = ["new", "resolved", "rejected"];

const PAGE_SIZE = 50;

const personOf = (state, id) => {
  const user = state.users.get(id);
  return user ? userSummary(user) : null;
};

/** How many different people complained about the target. */
const reportersOf = (state, targetId) =>
  new Set(
    state.complaints.items
      .filter((c) => c.target_id === targetId)
      .map((c) => c.reporter_id),
  ).size;

export function complaintListItem(state, complaint) {
  const { target_id, reporter_id, messages, ...rest } = complaint;
  return {
    ...rest,
    target: personOf(state, target_id),
    reporter: personOf(state, reporter_id),
    target_created_at: state.users.get(target_id)?.created_at ?? null,
    target_reporters: reportersOf(state, target_id),
    messages_count: messages.length,
  };
}

export function complaintView(state, complaint) {
  const base = phishingDomains(state);
  return {
    ...complaintListItem(state, complaint),
    messages: complaint.messages.map((m) => ({
      ...m,
      links: linksIn(m.body, base).map(({ url, host, verdict, like }) => ({
        url,
        host,
        verdict,
        like: like ?? null,
      })),
    })),
  };
}

/** Newest first, PAGE_SIZE at most, below beforeId when given; counts over every complaint. */
export function complaintPage(state, statuses, beforeId) {
  const items = state.complaints.items
    .filter((c) => statuses.length === 0 || statuses.includes(c.status))
    .filter((c) => beforeId === undefined || c.id < beforeId)
    .sort((a, b) => b.id - a.id)
    .slice(0, PAGE_SIZE);
  const counts = Object.fromEntries(COMPLAINT_STATUSES.map((s) => [s, 0]));
  for (const c of state.complaints.items) counts[c.status] += 1;
  return {
    items: items.map((c) => complaintListItem(state, c)),
    counts,
  };
}

export function complaintOf(state, id) {
  const complaint = state.complaints.items.find((c) => c.id === Number(id));
  if (!complaint) throw fail(404, "Жалоба не найдена");
  return complaint;
}
