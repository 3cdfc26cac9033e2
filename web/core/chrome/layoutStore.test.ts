import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";

beforeEach(() => {
  vi.resetModules();
  localStorage.clear();
});

const defaults = {
  membersHidden: false,
  railHidden: false,
  voiceFolded: false,
  textFolded: false,
};

describe("layout preferences", () => {
  it.each([
    [null, defaults],
    ["not json", defaults],
    ["[true]", defaults],
    ['"membersHidden"', defaults],
    [
      '{"membersHidden":"true","railHidden":1,"voiceFolded":true}',
      { ...defaults, voiceFolded: true },
    ],
  ])("stored %j reads as %j", async (stored, expected) => {
    const { parseLayoutPrefs } = await import("./layoutStore");
    expect(parseLayoutPrefs(stored)).toEqual(expected);
  });

  it("merges a change, stores it and re-renders readers", async () => {
    localStorage.setItem("pelk:layout", '{"railHidden":true}');
    const store = await import("./layoutStore");
    const { result } = renderHook(() => store.useLayoutPrefs());
    expect(result.current.railHidden).toBe(true);
    act(() => store.setLayoutPrefs({ membersHidden: true }));
    expect(result.current).toEqual({
      ...defaults,
      railHidden: true,
      membersHidden: true,
    });
    expect(JSON.parse(localStorage.getItem("pelk:layout")!)).toEqual(
      result.current,
    );
  });

  it("keeps the channel map's folds in memory only", async () => {
    const store = await import("./layoutStore");
    const { result } = renderHook(() => store.useChannelPeopleShown());
    act(() => store.setChannelPeopleShown({ a: true }));
    act(() => store.setChannelPeopleShown({ b: false }));
    expect(result.current).toEqual({ a: true, b: false });
    expect(localStorage.length).toBe(0);
  });
});
