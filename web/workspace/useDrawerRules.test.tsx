import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setNavDrawerOpen, useNavDrawerOpen } from "../core/chrome/navDrawer";
import { useDrawerRules } from "./useDrawerRules";

interface Input {
  narrow: boolean;
  viewKey: string;
  communityId: string | null;
  covered: boolean;
}

function drawer() {
  const hook = renderHook(
    (input: Input) => {
      const open = useNavDrawerOpen();
      const leaving = useDrawerRules({ ...input, open });
      return { open, leaving };
    },
    {
      initialProps: {
        narrow: true,
        viewKey: "text:a",
        communityId: "c1",
        covered: false,
      } as Input,
    },
  );
  act(() => setNavDrawerOpen(true));
  return hook;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  act(() => setNavDrawerOpen(false));
  vi.useRealTimers();
});

describe("the navigation drawer", () => {
  it.each<[string, Partial<Input>, boolean]>([
    [
      "closes when another channel opens in the same community",
      { viewKey: "text:b" },
      false,
    ],
    [
      "stays open when the community changes with its view",
      { viewKey: "text:x", communityId: "c2" },
      true,
    ],
    ["closes when the window stops being narrow", { narrow: false }, false],
    ["closes when a dialog opens", { covered: true }, false],
  ])("%s", (_, change, stillOpen) => {
    const hook = drawer();
    expect(hook.result.current.open).toBe(true);
    hook.rerender({
      narrow: true,
      viewKey: "text:a",
      communityId: "c1",
      covered: false,
      ...change,
    });
    expect(hook.result.current.open).toBe(stillOpen);
  });

  it("closes on an Escape nobody else took, then leaves for 160 ms", () => {
    const hook = drawer();
    const taken = new KeyboardEvent("keydown", {
      key: "Escape",
      cancelable: true,
    });
    taken.preventDefault();
    act(() => void window.dispatchEvent(taken));
    expect(hook.result.current.open).toBe(true);
    act(
      () =>
        void window.dispatchEvent(
          new KeyboardEvent("keydown", { key: "Escape" }),
        ),
    );
    expect(hook.result.current).toEqual({ open: false, leaving: true });
    act(() => vi.advanceTimersByTime(160));
    expect(hook.result.current.leaving).toBe(false);
  });
});
