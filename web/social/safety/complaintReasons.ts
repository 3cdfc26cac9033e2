/** What a complaint can be about, in the order the dialog offers them. */
export const COMPLAINT_REASONS = [
  { id: "scam", label: "Мошенничество или фишинг" },
  { id: "spam", label: "Спам или реклама" },
  { id: "abuse", label: "Оскорбления или угрозы" },
  { id: "other", label: "Другое" },
] as const;

export type ComplaintReason = (typeof COMPLAINT_REASONS)[number]["id"];

export const COMPLAINT_COMMENT_MAX = 1000;
