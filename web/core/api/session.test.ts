import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultApiBases } from "./bases";
import {
  loadSession,
  migrateSession,
  saveSession,
  SESSION_KEY,
} from "./session";

const PROD = "https://api.test";
const LEGACY = "https://legacy.test";

afterEach(() => {
  localStorage.clear();
  vi.restoreAllMocks();
});

describe("migrateSession", () => {
  it.each([
    [
      "a session for a built-in base stays",
      { apiBase: `${PROD}/`, token: "t" },
      [PROD],
      { apiBase: PROD, token: "t" },
    ],
    [
      "the legacy base moves and keeps its token",
      { apiBase: LEGACY, token: "t" },
      [PROD],
      { apiBase: PROD, token: "t" },
    ],
    [
      "any other base moves and loses its token",
      { apiBase: "https://evil.test", token: "t" },
      [PROD],
      { apiBase: PROD, token: null },
    ],
    [
      "no stored base takes the first built-in",
      { token: "t" },
      [PROD],
      { apiBase: PROD, token: "t" },
    ],
    [
      "without built-in bases the stored base stays",
      { apiBase: "https://own.test", token: "t" },
      [],
      { apiBase: "https://own.test", token: "t" },
    ],
    ["nothing stored and no bases", {}, [], { apiBase: "", token: null }],
    [
      "fields of the wrong type are ignored",
      { apiBase: 5, token: { a: 1 } },
      [PROD],
      { apiBase: PROD, token: null },
    ],
  ])("%s", (_, stored, builtIns, expected) => {
    expect(migrateSession(stored, builtIns, [LEGACY])).toEqual(expected);
  });
});

describe("stored session", () => {
  const fallback = { apiBase: defaultApiBases[0], token: null };

  it("round-trips through local storage", () => {
    saveSession({ apiBase: defaultApiBases[0], token: "abc" });
    expect(JSON.parse(localStorage.getItem(SESSION_KEY)!)).toEqual({
      apiBase: defaultApiBases[0],
      token: "abc",
    });
    expect(loadSession()).toEqual({
      apiBase: defaultApiBases[0],
      token: "abc",
    });
  });

  it.each([
    ["a missing key", null],
    ["text that is not JSON", "{oops"],
  ])("reads %s as no session", (_, raw) => {
    if (raw !== null) localStorage.setItem(SESSION_KEY, raw);
    expect(loadSession()).toEqual(fallback);
  });

  it("survives storage that refuses to work", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("denied");
    });
    expect(loadSession()).toEqual(fallback);
    expect(() => saveSession({ apiBase: "x", token: null })).not.toThrow();
  });
});
