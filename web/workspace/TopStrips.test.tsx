import { cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { TopStrips } from "./TopStrips";

let resized: () => void = () => {};
let frames: FrameRequestCallback[] = [];

beforeEach(() => {
  frames = [];
  vi.stubGlobal(
    "ResizeObserver",
    class {
      constructor(callback: () => void) {
        resized = callback;
      }
      observe() {}
      disconnect() {}
    },
  );
  vi.stubGlobal("requestAnimationFrame", (fn: FrameRequestCallback) => {
    frames.push(fn);
    return frames.length;
  });
  vi.stubGlobal("cancelAnimationFrame", () => {});
  document.documentElement.setAttribute("data-design", "v2-light");
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  document.documentElement.removeAttribute("data-design");
});

describe("TopStrips", () => {
  it("reads no layout as it mounts; the content below slides by the change once the start height is known", () => {
    let height = 0;
    const measured = vi
      .spyOn(HTMLElement.prototype, "getBoundingClientRect")
      .mockImplementation(() => ({ height }) as DOMRect);
    const animate = vi.fn();
    const { container } = render(
      <div>
        <TopStrips />
        <main />
      </div>,
    );
    container.querySelector("main")!.animate = animate;
    expect(measured).not.toHaveBeenCalled();

    // The observer's first report, in the frame the strips start in: nothing slides.
    height = 32;
    for (const frame of frames) frame(0);
    resized();
    expect(animate).not.toHaveBeenCalled();

    // A strip goes away: the content below moves up from where it was.
    height = 0;
    resized();
    expect(animate).toHaveBeenCalledOnce();
    expect(animate.mock.calls[0]![0]).toEqual([
      { transform: "translateY(32px)" },
      { transform: "none" },
    ]);
  });
});
