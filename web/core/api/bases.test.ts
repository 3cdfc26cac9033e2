import { describe, expect, it } from "vitest";
import {
  collectApiBases,
  defaultApiBases,
  HAS_BUILTIN_BASES,
  normalizeBase,
  parseBaseList,
} from "./bases";
import { loopbackOverride } from "./settings";

describe("base lists", () => {
  it.each([
    [" https://a.test/// ", "https://a.test"],
    ["https://a.test/api/", "https://a.test/api"],
    ["", ""],
  ])("normalizeBase(%j) = %j", (base, normal) => {
    expect(normalizeBase(base)).toBe(normal);
  });

  it("parseBaseList keeps the built-in base first and drops empties and repeats", () => {
    expect(
      parseBaseList(
        "https://a.test/",
        " https://b.test, ,https://a.test,https://b.test/",
      ),
    ).toEqual(["https://a.test", "https://b.test"]);
  });

  it("the default list holds exactly the production base", () => {
    expect(defaultApiBases).toHaveLength(1);
    expect(HAS_BUILTIN_BASES).toBe(true);
  });

  it("collectApiBases puts the base in use first", () => {
    expect(
      collectApiBases("https://b.test/", ["https://a.test", "https://b.test"]),
    ).toEqual(["https://b.test", "https://a.test"]);
  });
});

describe("loopbackOverride", () => {
  it.each([
    ["http://127.0.0.1:8787/", "http://127.0.0.1:8787"],
    ["http://localhost:4601", "http://localhost:4601"],
    ["http://[::1]:9000", "http://[::1]:9000"],
    ["https://api.evil.test", null],
    ["http://127.0.0.1.evil.test", null],
    ["javascript:alert(1)", null],
    ["not a url", null],
    [null, null],
  ])("%j -> %j", (value, base) => {
    expect(loopbackOverride(value)).toBe(base);
  });
});
