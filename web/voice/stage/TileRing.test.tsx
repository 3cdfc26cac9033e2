import { cleanup, render } from "@testing-library/react";
import { act } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LevelsContext } from "./levelsContext";
import { TileRing } from "./TileRing";
import type { MeterState } from "./meterCells";

// The meters draw on the next frame: each level is followed by one.
beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function feed() {
  const handlers = new Set<() => void>();
  let level: number | undefined;
  return {
    levels: {
      subscribe(handler: () => void) {
        handlers.add(handler);
        return () => handlers.delete(handler);
      },
      get: () => level,
    },
    push(next: number | undefined) {
      level = next;
      act(() => {
        handlers.forEach((h) => h());
        vi.advanceTimersToNextFrame();
      });
    },
    handlers,
  };
}

/** A six-column meter of `rows` rows for u1, fed by `source`. */
const ring = (
  source: ReturnType<typeof feed>,
  rows: number,
  state: MeterState,
) => (
  <LevelsContext.Provider value={source.levels}>
    <TileRing
      identity="u1"
      columns={6}
      rows={rows}
      state={state}
      unstable={false}
    />
  </LevelsContext.Provider>
);

const meter = (
  source: ReturnType<typeof feed>,
  rows: number,
  state: MeterState,
) => render(ring(source, rows, state));

const measured = (root: HTMLElement) =>
  root.querySelectorAll(".cell.is-measured").length;

describe("the speaking meter", () => {
  it("draws measured levels in place and keeps them for fifteen missing updates", () => {
    const source = feed();
    const { container, unmount } = meter(source, 1, "speaking");
    source.push(1);
    expect(measured(container)).toBe(6);
    for (let i = 0; i < 15; i += 1) source.push(undefined);
    expect(measured(container)).toBe(6);
    source.push(undefined);
    expect(measured(container)).toBe(0);
    expect(container.querySelectorAll(".cell.is-lit")).toHaveLength(4);
    unmount();
    expect(source.handlers.size).toBe(0);
  });

  it("writes no cell while the drawn level stays the same", () => {
    const source = feed();
    const { container } = meter(source, 1, "speaking");
    const writes = new MutationObserver(() => {});
    writes.observe(container, { attributes: true, subtree: true });
    source.push(0);
    expect(writes.takeRecords().length).toBeGreaterThan(0);
    for (let i = 0; i < 10; i += 1) source.push(0);
    expect(writes.takeRecords()).toHaveLength(0);
    source.push(1);
    expect(measured(container)).toBe(6);
    expect(writes.takeRecords().length).toBeGreaterThan(0);
    writes.disconnect();
  });

  it("steps a several-row history at most once per 70 ms", () => {
    const source = feed();
    const { container } = meter(source, 3, "speaking");
    vi.setSystemTime(1000);
    vi.advanceTimersByTime(1000);
    source.push(1);
    const first = measured(container);
    source.push(1);
    expect(measured(container)).toBe(first);
    vi.advanceTimersByTime(80);
    source.push(1);
    expect(measured(container)).toBeGreaterThan(first);
  });

  it("keeps its live picture through a speaking change, never flashing the pulsing pattern", () => {
    const source = feed();
    const { container, rerender } = meter(source, 1, "speaking");
    source.push(1);
    const written: string[] = [];
    const writes = new MutationObserver((records) =>
      records.forEach((r) => written.push((r.target as Element).className)),
    );
    writes.observe(container, { attributes: true, subtree: true });
    rerender(ring(source, 1, "off"));
    expect(measured(container)).toBe(0);
    rerender(ring(source, 1, "speaking"));
    expect(measured(container)).toBe(6);
    written.push(
      ...writes.takeRecords().map((r) => (r.target as Element).className),
    );
    writes.disconnect();
    expect(written.length).toBeGreaterThan(0);
    expect(written.filter((name) => name === "cell is-lit")).toEqual([]);
  });
});
