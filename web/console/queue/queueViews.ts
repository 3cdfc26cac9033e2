import type { ReportQueueFilter, ReportQueuePage } from "../staffTypes";

export type QueueView =
  "open" | "mine" | "unassigned" | "new" | "closed" | "all";

const OPEN = ["new", "triage"];
const CLOSED = ["fixed", "wontfix", "duplicate"];

export const QUEUE_VIEWS: readonly {
  id: QueueView;
  label: string;
  count: ((page: ReportQueuePage) => number) | null;
}[] = [
  {
    id: "open",
    label: "Открытые",
    count: (p) => p.counts.new + p.counts.triage,
  },
  { id: "mine", label: "Мои", count: (p) => p.mine },
  { id: "unassigned", label: "Без исполнителя", count: (p) => p.unassigned },
  { id: "new", label: "Новые", count: (p) => p.counts.new },
  {
    id: "closed",
    label: "Закрытые",
    count: (p) => p.counts.fixed + p.counts.wontfix + p.counts.duplicate,
  },
  { id: "all", label: "Все", count: null },
];

const FILTERS: ReadonlyMap<string, ReportQueueFilter> = new Map([
  ["open", { status: OPEN }],
  ["mine", { status: OPEN, assignee: "me" }],
  ["unassigned", { status: OPEN, assignee: "none" }],
  ["new", { status: ["new"] }],
  ["triage", { status: ["triage"] }],
  ["closed", { status: CLOSED }],
  ["all", {}],
]);

export function queueFilterFor(view: QueueView | "triage"): ReportQueueFilter {
  return { ...(FILTERS.get(view) ?? {}) };
}
