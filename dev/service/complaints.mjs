import { chatBetween } from "./social.mjs";

// Complaints about users, kept as the staff console reads them: the reason and comment, the
// link it was made from, and the conversation between the two as it stood at that moment,
// so that deleting messages later hides nothing from the moderators. Link verdicts are
// decided when staff read it (complaintViews.mjs), so the phishing base of that moment counts.

export const COMPLAINT_REASONS = ["scam", "spam", "abuse", "other"];

/** How much of the conversation goes with a complaint. */
const KEPT_MESSAGES = 50;

export const emptyComplaints = () => ({ nextId: 1, items: [] });

function conversation(state, a, b) {
  const chat = chatBetween(state, a, b);
  return (chat?.messages ?? []).slice(-KEPT_MESSAGES).map((m) => ({
    id: m.id,
    author_id: m.author_id,
    body: m.body,
    created_at: m.created_at,
  }));
}

/**
 * @param {import("./state.mjs").State} state
 * @param {{reporterId: string, targetId: string, reason: string, comment: string,
 *   url: string | null}} filed
 */
export function fileComplaint(
  state,
  { reporterId, targetId, reason, comment, url },
) {
  const store = state.complaints;
  const complaint = {
    id: store.nextId++,
    reason,
    status: "new",
    created_at: new Date().toISOString(),
    target_id: targetId,
    reporter_id: reporterId,
    resolver: null,
    resolution: "",
    comment,
    url: url ?? "",
    messages: conversation(state, reporterId, targetId),
  };
  store.items.push(complaint);
  return complaint;
}
