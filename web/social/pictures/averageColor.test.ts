import { afterEach, describe, expect, it, vi } from "vitest";
import { averageColor, averageOfPixels } from "./averageColor";

const pixels = (...rgba: number[][]) => rgba.flat();

describe("averageOfPixels", () => {
  it.each([
    [
      "one white pixel darkens to 80 %",
      pixels([255, 255, 255, 255]),
      "#cccccc",
    ],
    [
      "pixels below half opacity are left out",
      pixels([100, 0, 0, 255], [0, 250, 0, 127]),
      "#500000",
    ],
    [
      "the mean of two opaque pixels",
      pixels([200, 100, 0, 128], [0, 100, 200, 255]),
      "#505050",
    ],
    [
      "no opaque pixel gives nothing",
      pixels([9, 9, 9, 0], [9, 9, 9, 50]),
      null,
    ],
    ["no pixels at all gives nothing", [], null],
  ])("%s", (_, rgba, color) => {
    expect(averageOfPixels(rgba)).toBe(color);
  });
});

describe("averageColor", () => {
  afterEach(() => vi.restoreAllMocks());

  it("gives null, not a failure, when the canvas refuses to share the pixels", async () => {
    vi.spyOn(HTMLImageElement.prototype, "src", "set").mockImplementation(
      function (this: HTMLImageElement) {
        queueMicrotask(() => this.onload?.(new Event("load")));
      },
    );
    const context = {
      drawImage: vi.fn(),
      getImageData: () => {
        throw new DOMException("tainted", "SecurityError");
      },
    };
    vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue(
      context as unknown as CanvasRenderingContext2D,
    );
    await expect(
      averageColor("https://elsewhere.test/a.png"),
    ).resolves.toBeNull();
    expect(context.drawImage).toHaveBeenCalled();
  });

  it("gives null when the picture does not load", async () => {
    vi.spyOn(HTMLImageElement.prototype, "src", "set").mockImplementation(
      function (this: HTMLImageElement) {
        queueMicrotask(() => this.onerror?.(new Event("error")));
      },
    );
    await expect(
      averageColor("https://elsewhere.test/gone.png"),
    ).resolves.toBeNull();
  });
});
