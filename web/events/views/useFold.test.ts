import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useFold } from "./useFold";

function reducedMotion(on: boolean) {
  window.matchMedia = ((query: string) => ({
    matches: on && query.includes("reduce"),
  })) as unknown as typeof window.matchMedia;
}

beforeEach(() => {
  vi.useFakeTimers();
  reducedMotion(false);
});
afterEach(() => {
  vi.useRealTimers();
  document.documentElement.removeAttribute("data-design");
});

describe("a fold", () => {
  it("stays 120 ms folding out after closing when animations are on", () => {
    document.documentElement.setAttribute("data-design", "v2-light");
    const { result, rerender } = renderHook(({ open }) => useFold(open), {
      initialProps: { open: false },
    });
    expect(result.current.shown).toBe(false);
    rerender({ open: true });
    expect(result.current).toEqual({ shown: true, className: "ev-fold-in" });
    rerender({ open: false });
    expect(result.current).toEqual({ shown: true, className: "ev-fold-out" });
    act(() => vi.advanceTimersByTime(119));
    expect(result.current.shown).toBe(true);
    act(() => vi.advanceTimersByTime(1));
    expect(result.current.shown).toBe(false);
  });

  it.each([
    ["the classic design", "classic", false],
    ["reduced motion", "v2-light", true],
  ])("goes at once under %s", (_what, design, reduced) => {
    document.documentElement.setAttribute("data-design", design);
    reducedMotion(reduced);
    const { result, rerender } = renderHook(({ open }) => useFold(open), {
      initialProps: { open: true },
    });
    rerender({ open: false });
    expect(result.current.shown).toBe(false);
  });

  it("opened again while folding out is simply open", () => {
    document.documentElement.setAttribute("data-design", "v2-light");
    const { result, rerender } = renderHook(({ open }) => useFold(open), {
      initialProps: { open: true },
    });
    rerender({ open: false });
    rerender({ open: true });
    act(() => vi.advanceTimersByTime(200));
    expect(result.current).toEqual({ shown: true, className: "ev-fold-in" });
  });
});
