import { afterEach, describe, expect, it } from "vitest";
import { preloadSignedInPart } from "./partPreload";

const KEY = "test:session";
const FILES = "/assets/part-1.js /assets/part-2.css /assets/shared-3.js";

const preloads = () =>
  [...document.head.querySelectorAll("link")].map((link) => ({
    rel: link.rel,
    as: link.getAttribute("as"),
    href: link.getAttribute("href"),
    crossOrigin: link.getAttribute("crossorigin"),
  }));

afterEach(() => {
  document.head.innerHTML = "";
  localStorage.clear();
  delete (window as { __PELK__?: unknown }).__PELK__;
});

describe("preloadSignedInPart", () => {
  it("with a stored session asks for the part's scripts as modules and its style sheet as a style, in the bundler's request mode", () => {
    localStorage.setItem(KEY, JSON.stringify({ apiBase: "x", token: "t" }));
    preloadSignedInPart({ files: FILES, sessionKey: KEY });
    expect(preloads()).toEqual([
      {
        rel: "modulepreload",
        as: null,
        href: "/assets/part-1.js",
        crossOrigin: "",
      },
      {
        rel: "preload",
        as: "style",
        href: "/assets/part-2.css",
        crossOrigin: "",
      },
      {
        rel: "modulepreload",
        as: null,
        href: "/assets/shared-3.js",
        crossOrigin: "",
      },
    ]);
  });

  it.each([
    ["no session", null],
    ["a signed-out session", JSON.stringify({ apiBase: "x", token: null })],
    ["an empty token", JSON.stringify({ apiBase: "x", token: "" })],
    ["an unreadable session", "{not json"],
    ["a stored null", "null"],
  ])("asks for nothing with %s", (_name, stored) => {
    if (stored !== null) localStorage.setItem(KEY, stored);
    preloadSignedInPart({ files: FILES, sessionKey: KEY });
    expect(preloads()).toEqual([]);
  });

  it.each([
    ["the main window asks", "main", 3],
    ["the overlay window asks for nothing", "overlay", 0],
  ])("in the desktop client %s", (_name, label, count) => {
    (window as { __PELK__?: unknown }).__PELK__ = { window: { label } };
    localStorage.setItem(KEY, JSON.stringify({ apiBase: "x", token: "t" }));
    preloadSignedInPart({ files: FILES, sessionKey: KEY });
    expect(preloads()).toHaveLength(count);
  });
});
