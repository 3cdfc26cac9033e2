import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { StaffClient } from "../StaffClient";
import type { ReportListItem, ReportQueueFilter } from "../staffTypes";
import { staffReport } from "../testing/staffFixtures";
import { ReportQueue } from "./ReportQueue";
import { QUEUE_SETTLE_MS, useReportQueue } from "./useReportQueue";

const item = (id: number): ReportListItem => ({
  id,
  category: "voice",
  status: "new",
  created_at: "2026-06-01T12:00:00.000Z",
  description: `Отчёт ${id}`,
  author: { display_name: "Вера" },
  client_version: "0.22.1",
  flags: staffReport().flags,
  notes: 0,
  assignee: null,
});

const pageOf = (ids: number[]) => ({
  items: ids.map(item),
  counts: { new: 60, triage: 2, fixed: 1, wontfix: 0, duplicate: 0 },
  mine: 3,
  unassigned: 59,
});

const range = (from: number, count: number) =>
  Array.from({ length: count }, (_, i) => from - i);

let patchWith: ReturnType<typeof useReportQueue>["patch"] = () => undefined;

function Harness({ staff }: { staff: StaffClient }) {
  const queue = useReportQueue(staff);
  patchWith = queue.patch;
  return <ReportQueue queue={queue} activeId={null} onOpen={() => undefined} />;
}

function renderQueue(answer: (filter: ReportQueueFilter) => number[]) {
  const queue = vi.fn(async (filter: ReportQueueFilter) =>
    pageOf(answer(filter)),
  );
  render(<Harness staff={{ queue } as unknown as StaffClient} />);
  return queue;
}

const settle = () =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(QUEUE_SETTLE_MS);
  });

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("report queue", () => {
  it("typing in the search reloads once, 250 ms after the last keystroke, with the trimmed text", async () => {
    const queue = renderQueue(() => [1]);
    await settle();
    expect(queue).toHaveBeenCalledTimes(1);
    const search = screen.getByLabelText("Поиск");
    for (const text of ["@", "@ve", "@vera "]) {
      fireEvent.change(search, { target: { value: text } });
      await act(async () => {
        await vi.advanceTimersByTimeAsync(100);
      });
    }
    expect(queue).toHaveBeenCalledTimes(1);
    await settle();
    expect(queue).toHaveBeenCalledTimes(2);
    expect(queue).toHaveBeenLastCalledWith({
      status: ["new", "triage"],
      q: "@vera",
    });
  });

  it("the view chips carry the page's counts, and «Мои» asks for both open statuses assigned to me", async () => {
    const queue = renderQueue(() => [1]);
    await settle();
    expect(screen.getByRole("tab", { name: "Открытые 62" })).toHaveAttribute(
      "aria-selected",
      "true",
    );
    expect(screen.getByRole("tab", { name: "Закрытые 1" })).toBeInTheDocument();
    expect(screen.getByRole("tab", { name: "Все" })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("tab", { name: "Мои 3" }));
    await settle();
    expect(queue).toHaveBeenLastCalledWith({
      status: ["new", "triage"],
      assignee: "me",
    });
  });

  it("a full page of 50 offers «Ещё», which asks before the last id, and an empty next page hides it", async () => {
    const queue = renderQueue((filter) =>
      filter.before_id === undefined ? range(100, 50) : [],
    );
    await settle();
    expect(screen.getAllByRole("button", { name: /^#/ })).toHaveLength(50);
    fireEvent.click(screen.getByRole("button", { name: "Ещё" }));
    await settle();
    expect(queue).toHaveBeenLastCalledWith({
      status: ["new", "triage"],
      before_id: 51,
    });
    expect(screen.queryByRole("button", { name: "Ещё" })).toBeNull();
    expect(screen.getAllByRole("button", { name: /^#/ })).toHaveLength(50);
  });

  it("a report changed in the view updates its line at once and keeps the line's description", async () => {
    renderQueue(() => [7]);
    await settle();
    act(() =>
      patchWith(
        staffReport({
          id: 7,
          status: "fixed",
          description: "другое",
          assignee: { id: "b", display_name: "Борис" },
        }),
      ),
    );
    const line = screen.getByRole("button", { name: /^#7/ });
    expect(line).toHaveTextContent("Исправлено");
    expect(line).toHaveTextContent("Отчёт 7");
    expect(line).toHaveTextContent("→ Борис");
  });
});
