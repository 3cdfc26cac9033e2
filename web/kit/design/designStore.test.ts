import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  applyDesign,
  initDesign,
  readChatWall,
  readDesign,
  setChatWall,
  setDesign,
  subscribeDesign,
} from "./designStore";
import { useDesign } from "./useDesign";

const root = document.documentElement;

function breakStorage() {
  vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
    throw new DOMException("denied", "SecurityError");
  });
  vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
    throw new DOMException("full", "QuotaExceededError");
  });
}

function otherWindowWrites(key: string, value: string) {
  localStorage.setItem(key, value);
  window.dispatchEvent(new StorageEvent("storage", { key, newValue: value }));
}

beforeEach(() => {
  localStorage.clear();
  document.head.innerHTML = '<meta name="theme-color" content="#0e131b">';
  applyDesign("classic");
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe("reading the stored choice", () => {
  it.each([
    [null, "classic"],
    ["classic", "classic"],
    ["v2-light", "v2-light"],
    ["dark", "classic"],
    ["", "classic"],
    ["V2-LIGHT", "classic"],
    ['"v2-light"', "classic"],
  ])("design %j reads as %s", (stored, expected) => {
    if (stored !== null) localStorage.setItem("pelk:design", stored);
    expect(readDesign()).toBe(expected);
  });

  it.each([
    [null, "edge"],
    ["", "edge"],
    ["plates", "plates"],
    ["rooms", "rooms"],
    ["plain", "plain"],
    ["off", "off"],
    ["none", "edge"],
  ])("chat wall %j reads as %s", (stored, expected) => {
    if (stored !== null) localStorage.setItem("pelk:chat-wall", stored);
    expect(readChatWall()).toBe(expected);
  });

  it("falls back to the defaults when storage throws", () => {
    localStorage.setItem("pelk:design", "v2-light");
    breakStorage();
    expect(readDesign()).toBe("classic");
    expect(readChatWall()).toBe("edge");
  });
});

describe("applying a design", () => {
  it("sets the root attribute and the theme colour, then tells subscribers", () => {
    const seen: string[] = [];
    const stop = subscribeDesign(() => seen.push(root.dataset.design ?? ""));
    applyDesign("v2-light");
    expect(root).toHaveAttribute("data-design", "v2-light");
    expect(document.querySelector("meta")).toHaveAttribute(
      "content",
      "#12111b",
    );
    stop();
    applyDesign("classic");
    expect(seen).toEqual(["v2-light"]);
    expect(document.querySelector("meta")).toHaveAttribute(
      "content",
      "#0e131b",
    );
  });

  it("works without a theme-colour meta element", () => {
    document.head.innerHTML = "";
    expect(() => applyDesign("v2-light")).not.toThrow();
    expect(root).toHaveAttribute("data-design", "v2-light");
  });

  it("stores and applies the design and the chat wall", () => {
    setDesign("v2-light");
    setChatWall("plates");
    expect(localStorage.getItem("pelk:design")).toBe("v2-light");
    expect(localStorage.getItem("pelk:chat-wall")).toBe("plates");
    expect(root).toHaveAttribute("data-design", "v2-light");
    expect(root).toHaveAttribute("data-wall", "plates");
  });

  it("still switches the page for this run when storage refuses writes", () => {
    breakStorage();
    setDesign("v2-light");
    setChatWall("off");
    expect(root).toHaveAttribute("data-design", "v2-light");
    expect(root).toHaveAttribute("data-wall", "off");
  });
});

describe("initDesign", () => {
  it.each([
    ["nothing stored", {}, undefined, "classic", "edge"],
    [
      "stored choice",
      { "pelk:design": "v2-light", "pelk:chat-wall": "rooms" },
      undefined,
      "v2-light",
      "rooms",
    ],
    [
      "a known request wins",
      { "pelk:design": "classic" },
      "v2-light",
      "v2-light",
      "edge",
    ],
    [
      "an unknown request is ignored",
      { "pelk:design": "v2-light" },
      "neon",
      "v2-light",
      "edge",
    ],
    [
      "garbage in storage",
      { "pelk:design": "dark", "pelk:chat-wall": "" },
      undefined,
      "classic",
      "edge",
    ],
  ])("%s", (_, stored: Record<string, string>, requested, design, wall) => {
    for (const [key, value] of Object.entries(stored))
      localStorage.setItem(key, value);
    initDesign(requested);
    expect(root).toHaveAttribute("data-design", design);
    expect(root).toHaveAttribute("data-wall", wall);
  });

  it("starts in classic with the edge wall when storage throws", () => {
    breakStorage();
    initDesign();
    expect(root).toHaveAttribute("data-design", "classic");
    expect(root).toHaveAttribute("data-wall", "edge");
  });

  it("follows a design chosen in another window, but not its chat wall", () => {
    initDesign();
    otherWindowWrites("pelk:design", "v2-light");
    expect(root).toHaveAttribute("data-design", "v2-light");
    expect(document.querySelector("meta")).toHaveAttribute(
      "content",
      "#12111b",
    );

    otherWindowWrites("pelk:chat-wall", "off");
    expect(root).toHaveAttribute("data-wall", "edge");

    otherWindowWrites("pelk:design", "garbage");
    expect(root).toHaveAttribute("data-design", "classic");
  });

  it("listens once however often it is called", () => {
    const calls = vi.fn();
    const stop = subscribeDesign(calls);
    initDesign();
    initDesign();
    calls.mockClear();
    otherWindowWrites("pelk:design", "v2-light");
    expect(calls).toHaveBeenCalledTimes(1);
    stop();
  });
});

describe("useDesign", () => {
  it("re-renders with the current design", () => {
    const { result } = renderHook(() => useDesign());
    expect(result.current).toBe("classic");
    act(() => setDesign("v2-light"));
    expect(result.current).toBe("v2-light");
  });
});
