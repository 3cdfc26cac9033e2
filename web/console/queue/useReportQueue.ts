import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { ApiError } from "../../core/api/apiError";
import { toast } from "../../kit";
import type { StaffClient } from "../StaffClient";
import type {
  ReportListItem,
  ReportQueueFilter,
  ReportQueuePage,
  StaffReport,
} from "../staffTypes";
import { queueFilterFor, type QueueView } from "./queueViews";

export const QUEUE_PAGE_SIZE = 50;
export const QUEUE_SETTLE_MS = 250;
export const QUEUE_REFRESH_MS = 60_000;

export interface QueueChoices {
  view: QueueView;
  category: string;
  version: string;
  hang: boolean;
  q: string;
}

export function queueFilter(choices: QueueChoices): ReportQueueFilter {
  const version = choices.version.trim();
  const q = choices.q.trim();
  return {
    ...queueFilterFor(choices.view),
    ...(choices.category ? { category: choices.category } : {}),
    ...(version ? { version } : {}),
    ...(choices.hang ? { hang: true } : {}),
    ...(q ? { q } : {}),
  };
}

/** A queue line after the view changed its report; the line keeps its own description. */
export function patchedItem(
  item: ReportListItem,
  report: StaffReport,
): ReportListItem {
  return {
    ...item,
    category: report.category,
    status: report.status,
    created_at: report.created_at,
    author: report.author ? { display_name: report.author.display_name } : null,
    client_version: report.client_version,
    flags: report.flags,
    notes: report.note_list.length,
    assignee: report.assignee
      ? { display_name: report.assignee.display_name }
      : null,
  };
}

export type ReportQueueState = ReturnType<typeof useReportQueue>;

export function useReportQueue(staff: StaffClient) {
  const [choices, setChoices] = useState<QueueChoices>({
    view: "open",
    category: "",
    version: "",
    hang: false,
    q: "",
  });
  const [page, setPage] = useState<ReportQueuePage | null>(null);
  // Whether the last page fetched was full, so another may follow.
  const [more, setMore] = useState(false);
  const filter = useMemo(() => queueFilter(choices), [choices]);
  const filterKey = JSON.stringify(filter);
  // Only the answer to the latest request is shown; an older one arriving late is dropped.
  const latest = useRef(0);

  const load = useCallback(() => {
    const ticket = ++latest.current;
    staff.queue(filter).then(
      (answer) => {
        if (ticket !== latest.current) return;
        setPage(answer);
        setMore(answer.items.length >= QUEUE_PAGE_SIZE);
      },
      (error: unknown) =>
        ticket === latest.current &&
        toast(
          error instanceof ApiError ? error.message : "Очередь не загрузилась",
          { kind: "error" },
        ),
    );
    // The filter is compared by its text, so an equal filter made anew reloads nothing.
  }, [staff, filterKey]);

  useEffect(() => {
    const settle = setTimeout(load, QUEUE_SETTLE_MS);
    const refresh = setInterval(load, QUEUE_REFRESH_MS);
    return () => {
      clearTimeout(settle);
      clearInterval(refresh);
    };
  }, [load]);

  const loadMore = useCallback(() => {
    const last = page?.items.at(-1);
    if (!last) return;
    const ticket = latest.current;
    staff.queue({ ...filter, before_id: last.id }).then(
      (next) => {
        if (ticket !== latest.current) return;
        setPage((shown) =>
          shown ? { ...next, items: [...shown.items, ...next.items] } : next,
        );
        setMore(next.items.length >= QUEUE_PAGE_SIZE);
      },
      () => undefined,
    );
  }, [staff, filterKey, page]);

  const patch = useCallback((report: StaffReport) => {
    setPage((shown) =>
      shown
        ? {
            ...shown,
            items: shown.items.map((item) =>
              item.id === report.id ? patchedItem(item, report) : item,
            ),
          }
        : shown,
    );
  }, []);

  const choose = useCallback(
    (change: Partial<QueueChoices>) =>
      setChoices((current) => ({ ...current, ...change })),
    [],
  );

  return { choices, choose, page, more, loadMore, patch };
}
