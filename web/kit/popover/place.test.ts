import { beforeEach, describe, expect, it } from "vitest";
import { rect, setViewport } from "../testing/page";
import { placeBeside, placePopover } from "./place";

beforeEach(() => setViewport(800, 600));

describe("placePopover", () => {
  // anchor [left, top, width, height], popup [width, height], side, align, gap → result
  it.each([
    [
      "below, start-aligned",
      [100, 100, 80, 30],
      [200, 100],
      "bottom",
      "start",
      6,
      { left: 100, top: 136, placement: "bottom" },
    ],
    [
      "above, end-aligned",
      [300, 300, 80, 30],
      [200, 100],
      "top",
      "end",
      6,
      { left: 180, top: 194, placement: "top" },
    ],
    [
      "centred on the anchor",
      [300, 300, 80, 30],
      [100, 20],
      "top",
      "center",
      6,
      { left: 290, top: 274, placement: "top" },
    ],
    [
      "flips up when there is no room below",
      [100, 540, 80, 30],
      [200, 100],
      "bottom",
      "start",
      4,
      { left: 100, top: 436, placement: "top" },
    ],
    [
      "flips down when there is no room above",
      [100, 20, 80, 30],
      [200, 100],
      "top",
      "start",
      6,
      { left: 100, top: 56, placement: "bottom" },
    ],
    [
      "stays below when neither fits but below is roomier",
      [100, 200, 80, 30],
      [200, 500],
      "bottom",
      "start",
      4,
      { left: 100, top: 94, placement: "bottom" },
    ],
    [
      "goes above when neither fits but above is roomier",
      [100, 380, 80, 30],
      [200, 500],
      "bottom",
      "start",
      4,
      { left: 100, top: 6, placement: "top" },
    ],
    [
      "stays above when neither fits and above is roomier",
      [100, 380, 80, 30],
      [200, 500],
      "top",
      "start",
      4,
      { left: 100, top: 6, placement: "top" },
    ],
    [
      "is pushed in from the right edge",
      [760, 100, 30, 30],
      [200, 100],
      "bottom",
      "start",
      6,
      { left: 594, top: 136, placement: "bottom" },
    ],
    [
      "is pushed in from the left edge",
      [0, 100, 30, 30],
      [200, 100],
      "bottom",
      "center",
      6,
      { left: 6, top: 136, placement: "bottom" },
    ],
    [
      "a popup wider than the window keeps its left edge at 6",
      [100, 100, 30, 30],
      [900, 100],
      "bottom",
      "end",
      6,
      { left: 6, top: 136, placement: "bottom" },
    ],
  ] as const)("%s", (_, [x, y, w, h], [pw, ph], side, align, gap, expected) => {
    expect(placePopover(rect(x, y, w, h), pw, ph, side, align, gap)).toEqual(
      expected,
    );
  });

  it("puts a popup 500px tall in a 400px window at top 6", () => {
    setViewport(800, 400);
    for (const side of ["top", "bottom"] as const) {
      expect(
        placePopover(rect(100, 150, 40, 20), 200, 500, side, "start").top,
      ).toBe(6);
    }
  });

  it("fits exactly at the bottom margin without flipping", () => {
    // below = 470 + 30 + 6 = 506; 506 + 88 = 594 = H − 6
    expect(
      placePopover(rect(0, 470, 10, 30), 50, 88, "bottom", "start"),
    ).toMatchObject({
      top: 506,
      placement: "bottom",
    });
  });
});

describe("placeBeside", () => {
  it.each([
    [
      "to the right of the entry",
      [100, 100, 200, 30],
      [220, 150],
      { left: 302, top: 96 },
    ],
    [
      "to the left when the right side overflows",
      [500, 100, 200, 30],
      [220, 150],
      { left: 278, top: 96 },
    ],
    [
      "never past the left margin",
      [100, 100, 650, 30],
      [220, 150],
      { left: 6, top: 96 },
    ],
    [
      "lifted to stay inside the bottom",
      [100, 560, 200, 30],
      [220, 150],
      { left: 302, top: 444 },
    ],
    [
      "kept below the top margin",
      [100, 2, 200, 30],
      [220, 150],
      { left: 302, top: 6 },
    ],
  ] as const)("%s", (_, [x, y, w, h], [pw, ph], expected) => {
    expect(placeBeside(rect(x, y, w, h), pw, ph)).toEqual({
      ...expected,
      placement: "bottom",
    });
  });
});
