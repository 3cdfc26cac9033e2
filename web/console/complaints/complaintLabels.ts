import type { ComplaintPage } from "./complaintTypes";

// Texts for the service's complaint values. Lookups go through a Map, so a value such as
// "constructor" is shown as itself, never as a prototype member.

export const COMPLAINT_REASONS: ReadonlyMap<string, string> = new Map([
  ["scam", "Мошенничество или фишинг"],
  ["spam", "Спам или реклама"],
  ["abuse", "Оскорбления или угрозы"],
  ["other", "Другое"],
]);

export const COMPLAINT_STATUS_LABELS: ReadonlyMap<string, string> = new Map([
  ["new", "Новая"],
  ["resolved", "Приняли меры"],
  ["rejected", "Нарушения нет"],
]);

/** The status chip's modifier class; an unknown status gets none of its own. */
export const COMPLAINT_STATUS_CLASSES: ReadonlyMap<string, string> = new Map([
  ["new", "is-new"],
  ["resolved", "is-fixed"],
  ["rejected", "is-closed"],
]);

export const VERDICT_LABELS: ReadonlyMap<string, string> = new Map([
  ["internal", "pelk"],
  ["known", "известный"],
  ["unknown", "незнакомый"],
  ["lookalike", "подделка"],
  ["blocked", "фишинг"],
]);

export const labelOf = (labels: ReadonlyMap<string, string>, value: string) =>
  labels.get(value) ?? value;

export interface ComplaintViewSpec {
  id: "new" | "closed" | "all";
  label: string;
  statuses: readonly string[];
  count?: (page: ComplaintPage) => number;
}

export const COMPLAINT_VIEWS: readonly ComplaintViewSpec[] = [
  {
    id: "new",
    label: "Новые",
    statuses: ["new"],
    count: (page) => page.counts.new,
  },
  {
    id: "closed",
    label: "Разобранные",
    statuses: ["resolved", "rejected"],
    count: (page) => page.counts.resolved + page.counts.rejected,
  },
  { id: "all", label: "Все", statuses: [] },
];
