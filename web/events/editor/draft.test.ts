import { describe, expect, it } from "vitest";
import { pinTimeZone } from "../testing/pinTimeZone";
import { capFromText, defaultEventStart, parseTimeText } from "./draft";

pinTimeZone("Europe/Berlin");

describe("defaultEventStart", () => {
  it.each([
    ["2025-06-10T19:59:00", "2025-06-10T20:00:00"],
    ["2025-06-10T21:30:00", "2025-06-11T20:00:00"],
    ["2025-06-10T20:00:00", "2025-06-11T20:00:00"],
    // The night before the clocks go forward still lands on 20:00 local.
    ["2025-03-29T22:00:00", "2025-03-30T20:00:00"],
  ])("at %s proposes %s", (now, expected) => {
    expect(defaultEventStart(new Date(now)).getTime()).toBe(
      new Date(expected).getTime(),
    );
  });
});

describe("parseTimeText", () => {
  it.each([
    ["20:00", 1200],
    ["9.30", 570],
    ["9 05", 545],
    ["0930", 570],
    ["23:59", 1439],
    ["24:00", null],
    ["12:60", null],
    ["12:5", null],
    ["abc", null],
    ["", null],
  ])("%j gives %j", (text, minutes) => {
    expect(parseTimeText(text)).toBe(minutes);
  });
});

describe("capFromText", () => {
  it.each([
    ["0", 1],
    ["abc", 1],
    ["-3", 1],
    ["900", 500],
    ["12", 12],
  ])("%j keeps the seats at %i", (text, cap) => {
    expect(capFromText(text)).toBe(cap);
  });
});
