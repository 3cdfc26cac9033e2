import { describe, expect, it } from "vitest";
import {
  clampCrop,
  coverScale,
  initialCrop,
  sourceRect,
  zoomCrop,
} from "./cropMath";

const frame = { w: 260, h: 260 };
const wide = { w: 1000, h: 200 };

describe("crop frame", () => {
  it("a wide image starts covering the height, centred horizontally", () => {
    expect(coverScale(wide, frame)).toBe(1.3);
    const start = initialCrop(wide, frame);
    expect(start).toEqual({ zoom: 1, x: (260 - 1300) / 2, y: 0 });
  });

  it.each([
    ["too far right", { zoom: 1, x: 50, y: 0 }, { zoom: 1, x: 0, y: 0 }],
    ["too far left", { zoom: 1, x: -5000, y: 0 }, { zoom: 1, x: -1040, y: 0 }],
    ["too far down", { zoom: 1, x: -10, y: -40 }, { zoom: 1, x: -10, y: 0 }],
    ["zoom beyond 300 %", { zoom: 5, x: 0, y: 0 }, { zoom: 3, x: 0, y: 0 }],
  ])(
    "a drag %s is held so the frame shows no empty space",
    (_, state, held) => {
      expect(clampCrop(wide, frame, state)).toEqual(held);
    },
  );

  it("zooming to 300 % and back to 100 % returns to the covering position around the same centre", () => {
    const start = initialCrop(wide, frame);
    const near = zoomCrop(wide, frame, start, 3);
    expect(near.zoom).toBe(3);
    // The frame's centre stays on the image's centre.
    expect((130 - near.x) / (1.3 * 3)).toBeCloseTo(500);
    expect(zoomCrop(wide, frame, near, 1)).toEqual(start);
  });

  it("renders the rectangle of the image the frame shows", () => {
    expect(
      sourceRect({ scale: 2, x: -100, y: -40 }, { w: 360, h: 127 }),
    ).toEqual({ sx: 50, sy: 20, sw: 180, sh: 63.5 });
  });
});
