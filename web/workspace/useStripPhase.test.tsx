import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { StripView } from "./stripTypes";
import { useStripPhase } from "./useStripPhase";

const warn: StripView = { tone: "warn", icon: "warning", text: "Связь слабая" };
const back: StripView = { tone: "ok", icon: "check", text: "Связь вернулась" };

function strip(delay: number) {
  return renderHook(
    ({ view, scope }: { view: StripView | null; scope: string }) =>
      useStripPhase(view, back, delay, scope),
    { initialProps: { view: null as StripView | null, scope: "a" } },
  );
}

const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("useStripPhase", () => {
  it("never shows a warning that clears before its delay, and adds no back line", () => {
    const hook = strip(1000);
    hook.rerender({ view: warn, scope: "a" });
    advance(700);
    expect(hook.result.current).toBeNull();
    hook.rerender({ view: null, scope: "a" });
    advance(5000);
    expect(hook.result.current).toBeNull();
  });

  it("follows a shown warning with the back line 250 ms later, for 1600 ms", () => {
    const hook = strip(1000);
    hook.rerender({ view: warn, scope: "a" });
    advance(1000);
    expect(hook.result.current).toBe(warn);
    hook.rerender({ view: null, scope: "a" });
    // The leaving warning stays until the back line takes over.
    advance(249);
    expect(hook.result.current).toBe(warn);
    advance(1);
    expect(hook.result.current).toBe(back);
    advance(1599);
    expect(hook.result.current).toBe(back);
    advance(1);
    expect(hook.result.current).toBeNull();
  });

  it("shows a warning that returns during the back line at once, without a new delay", () => {
    const hook = strip(1000);
    hook.rerender({ view: warn, scope: "a" });
    advance(1000);
    hook.rerender({ view: null, scope: "a" });
    advance(300);
    expect(hook.result.current).toBe(back);
    hook.rerender({ view: warn, scope: "a" });
    expect(hook.result.current).toBe(warn);
  });

  it("drops a shown strip without a back line when the scope changes", () => {
    const hook = strip(0);
    hook.rerender({ view: warn, scope: "a" });
    expect(hook.result.current).toBe(warn);
    hook.rerender({ view: null, scope: "b" });
    expect(hook.result.current).toBeNull();
    advance(3000);
    expect(hook.result.current).toBeNull();
  });
});
