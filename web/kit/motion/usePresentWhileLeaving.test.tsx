import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setDesignAttribute, startCalm } from "../testing/page";
import { usePresentWhileLeaving } from "./usePresentWhileLeaving";

beforeEach(startCalm);
afterEach(() => vi.useRealTimers());

type Props = { value: string | null; plays?: () => boolean };

function presence(initial: Props) {
  const seen: { shown: string | null; leaving: boolean }[] = [];
  const hook = renderHook(
    ({ value, plays }: Props) => {
      const now = usePresentWhileLeaving(value, 160, plays);
      seen.push(now);
      return now;
    },
    { initialProps: initial },
  );
  return { ...hook, seen };
}

describe("usePresentWhileLeaving", () => {
  it("keeps a value that went away for its leaving time, in every render, then lets it go", () => {
    setDesignAttribute("v2-light");
    const hook = presence({ value: "a" });
    const before = hook.seen.length;
    hook.rerender({ value: null });
    // Not one render drops the element before it leaves.
    expect(hook.seen.slice(before)).toEqual(
      hook.seen.slice(before).map(() => ({ shown: "a", leaving: true })),
    );
    act(() => vi.advanceTimersByTime(159));
    expect(hook.result.current).toEqual({ shown: "a", leaving: true });
    act(() => vi.advanceTimersByTime(1));
    expect(hook.result.current).toEqual({ shown: null, leaving: false });
  });

  it.each([
    ["the classic design", undefined, "classic"],
    ["a caller that plays nothing", () => false, "v2-light"],
  ] as const)("lets it go at once under %s", (_, plays, design) => {
    setDesignAttribute(design);
    const hook = presence({ value: "a", plays });
    hook.rerender({ value: null, plays });
    expect(hook.result.current).toEqual({ shown: null, leaving: false });
  });

  it("shows a value that comes back while the old one leaves, and its timer ends nothing", () => {
    setDesignAttribute("v2-light");
    const hook = presence({ value: "a" });
    hook.rerender({ value: null });
    act(() => vi.advanceTimersByTime(100));
    hook.rerender({ value: "b" });
    expect(hook.result.current).toEqual({ shown: "b", leaving: false });
    act(() => vi.advanceTimersByTime(500));
    expect(hook.result.current).toEqual({ shown: "b", leaving: false });
  });

  it("gives a second leaving its own full time", () => {
    setDesignAttribute("v2-light");
    const hook = presence({ value: "a" });
    hook.rerender({ value: null });
    act(() => vi.advanceTimersByTime(100));
    hook.rerender({ value: "b" });
    hook.rerender({ value: null });
    act(() => vi.advanceTimersByTime(100));
    expect(hook.result.current).toEqual({ shown: "b", leaving: true });
    act(() => vi.advanceTimersByTime(60));
    expect(hook.result.current).toEqual({ shown: null, leaving: false });
  });

  it("follows a value that changes without going away, with nothing leaving", () => {
    setDesignAttribute("v2-light");
    const hook = presence({ value: "a" });
    hook.rerender({ value: "b" });
    expect(hook.result.current).toEqual({ shown: "b", leaving: false });
  });
});
