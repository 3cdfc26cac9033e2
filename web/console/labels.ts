import { FEEDBACK_CATEGORIES } from "../core/feedback/categories";

// Texts every console screen shows for the service's values. Lookups go through a Map, so
// a value such as "constructor" from the service is shown as itself, never as a prototype
// member.

export const REPORT_STATUSES = [
  "new",
  "triage",
  "fixed",
  "wontfix",
  "duplicate",
] as const;

export type ReportStatus = (typeof REPORT_STATUSES)[number];

export const REPORT_STATUS_LABELS: ReadonlyMap<string, string> = new Map([
  ["new", "Новый"],
  ["triage", "Разбираем"],
  ["fixed", "Исправлено"],
  ["wontfix", "Не меняем"],
  ["duplicate", "Дубль"],
]);

/** A status's label, or the raw value the service sent when it has none. */
export const statusLabel = (status: string): string =>
  REPORT_STATUS_LABELS.get(status) ?? status;

export const isReportStatus = (value: string): value is ReportStatus =>
  REPORT_STATUS_LABELS.has(value);

const CATEGORY_LABELS: ReadonlyMap<string, string> = new Map(
  FEEDBACK_CATEGORIES.map((c) => [c.id, c.label]),
);

export const categoryLabel = (id: string): string =>
  CATEGORY_LABELS.get(id) ?? id;

export const HAPPENED_LABELS: ReadonlyMap<string, string> = new Map([
  ["now", "только что"],
  ["minutes", "пару минут назад"],
  ["earlier", "раньше"],
]);
