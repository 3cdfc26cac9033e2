import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

type MarkerModule = typeof import("./runningMarker");
let marker: MarkerModule;
const KEY = "pelk:running";

beforeEach(async () => {
  vi.resetModules();
  vi.useFakeTimers({ now: 5000 });
  marker = await import("./runningMarker");
});

afterEach(() => {
  localStorage.clear();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("startRunningMarker", () => {
  it.each([
    ["no marker: a clean start", null, null],
    [
      "a marker of this version: the last run crashed",
      { startedAt: 1, version: "0.22.1" },
      { startedAt: 1, version: "0.22.1" },
    ],
    [
      "a marker of another version: an update, not a crash",
      { startedAt: 1, version: "0.21.0" },
      null,
    ],
    ["a corrupt marker counts as absent", "{not json", null],
    [
      "a marker of the wrong shape counts as absent",
      { startedAt: "x", version: "0.22.1" },
      null,
    ],
  ])("%s", (_, stored, previous) => {
    if (stored !== null)
      localStorage.setItem(
        KEY,
        typeof stored === "string" ? stored : JSON.stringify(stored),
      );
    expect(marker.startRunningMarker("0.22.1")).toEqual(previous);
    expect(marker.previousUncleanRun()).toEqual(previous);
    expect(JSON.parse(localStorage.getItem(KEY)!)).toEqual({
      startedAt: 5000,
      version: "0.22.1",
    });
  });

  it("page hide removes the marker", () => {
    marker.startRunningMarker("0.22.1");
    window.dispatchEvent(new Event("pagehide"));
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it("without storage returns null and registers nothing", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    const listen = vi.spyOn(window, "addEventListener");
    expect(marker.startRunningMarker("0.22.1")).toBeNull();
    expect(listen).not.toHaveBeenCalled();
  });
});

describe("rewrite and clear", () => {
  it("rewrite writes a fresh marker, clear removes it", () => {
    marker.rewriteRunningMarker("0.22.1");
    expect(JSON.parse(localStorage.getItem(KEY)!)).toEqual({
      startedAt: 5000,
      version: "0.22.1",
    });
    marker.clearRunningMarker();
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it("ignores storage failures", () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("full");
    });
    vi.spyOn(Storage.prototype, "removeItem").mockImplementation(() => {
      throw new Error("denied");
    });
    expect(() => marker.rewriteRunningMarker("0.22.1")).not.toThrow();
    expect(() => marker.clearRunningMarker()).not.toThrow();
  });
});
