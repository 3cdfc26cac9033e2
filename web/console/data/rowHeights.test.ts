import { describe, expect, it } from "vitest";
import { drawnRows, MAX_DRAWN_ROWS, RowHeights } from "./rowHeights";

describe("row heights of a virtualised list", () => {
  it("keeps offsets and finds the row under a point as rows are measured", () => {
    const heights = new RowHeights(5, 20);
    expect(heights.total).toBe(100);
    expect(heights.set(1, 50)).toBe(true);
    expect(heights.set(1, 50)).toBe(false);
    // Rows 0..4 now span 0-20, 20-70, 70-90, 90-110, 110-130.
    expect([0, 1, 2, 3, 4, 5].map((i) => heights.offsetOf(i))).toEqual([
      0, 20, 70, 90, 110, 130,
    ]);
    expect(
      [0, 19, 20, 69, 70, 129, 500].map((y) => heights.indexAt(y)),
    ).toEqual([0, 0, 1, 1, 2, 4, 4]);
  });

  it.each<[string, number, number, number, { start: number; end: number }]>([
    ["the top of a long list", 0, 400, 1_000_000, { start: 0, end: 29 }],
    [
      "the middle of a long list",
      20 * 500_000,
      400,
      1_000_000,
      { start: 499_992, end: 500_029 },
    ],
    [
      "the end of a long list",
      20 * 1_000_000,
      400,
      1_000_000,
      { start: 999_991, end: 1_000_000 },
    ],
    [
      "a view taller than the cap allows",
      0,
      100_000,
      1_000_000,
      { start: 0, end: MAX_DRAWN_ROWS },
    ],
    ["a short list", 0, 400, 3, { start: 0, end: 3 }],
    ["no rows", 0, 400, 0, { start: 0, end: 0 }],
  ])("draws a bounded window at %s", (_, top, height, count, window) => {
    expect(drawnRows(new RowHeights(count, 20), top, height)).toEqual(window);
  });
});
