import { beforeEach, describe, expect, it } from "vitest";
import { CLIENT_VERSION } from "../api/version";
import {
  SEEN_VERSION_KEY,
  changesSince,
  compareVersions,
  parseChangelog,
  splitReleaseNotes,
  takeUnseenChanges,
} from "./releaseNotes";

describe("versions", () => {
  it.each([
    ["0.10.0", "0.9.3", 1],
    ["v0.22", "0.22.0", 0],
    ["0.22.1", "0.22.1", 0],
    ["0.2.0", "0.22.1", -1],
    ["1.x.0", "1.0.0", 0],
  ])("%s against %s is %i", (a, b, sign) =>
    expect(compareVersions(a, b)).toBe(sign),
  );
});

describe("release notes text", () => {
  const text = [
    "- before any heading",
    "## v1.2.0  ",
    "",
    "-  first ",
    "  * second",
    "-not a bullet",
    "## 1.1",
    "- kept under 1.2.0: the heading above is not a version",
    "## 1.0.0",
    "- old",
  ].join("\r\n");

  it("opens an entry per version heading and takes only real bullets", () => {
    expect(parseChangelog(text)).toEqual([
      {
        version: "1.2.0",
        items: [
          "first",
          "second",
          "kept under 1.2.0: the heading above is not a version",
        ],
      },
      { version: "1.0.0", items: ["old"] },
    ]);
  });

  it("picks the versions after one and up to another", () => {
    const entries = parseChangelog(text);
    expect(
      changesSince("1.0.0", "1.2.0", entries).map((e) => e.version),
    ).toEqual(["1.2.0"]);
    expect(
      changesSince("0.1.0", "1.1.9", entries).map((e) => e.version),
    ).toEqual(["1.0.0"]);
  });

  it("splits an update's notes into items", () => {
    expect(
      splitReleaseNotes("- один\n\n  * два\nтри\n-5 дБ тише\n*\n"),
    ).toEqual(["один", "два", "три", "-5 дБ тише"]);
    expect(splitReleaseNotes(null)).toEqual([]);
  });
});

describe("unseen changes", () => {
  beforeEach(() => localStorage.clear());

  it.each([
    ["a fresh install", null, false, false],
    ["a user from before the key", null, true, true],
    ["an update", "0.2.0", false, true],
    ["the same version", CLIENT_VERSION, true, false],
    ["a downgrade", "9.0.0", true, false],
  ])("%s", (_, stored, hasSession, shows) => {
    if (stored !== null) localStorage.setItem(SEEN_VERSION_KEY, stored);
    const notes = takeUnseenChanges(hasSession);
    expect(notes.length > 0).toBe(shows);
    expect(localStorage.getItem(SEEN_VERSION_KEY)).toBe(CLIENT_VERSION);
    // Taken once: the next page sees nothing.
    expect(takeUnseenChanges(hasSession)).toEqual([]);
  });
});
