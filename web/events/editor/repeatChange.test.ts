import { describe, expect, it } from "vitest";
import { pinTimeZone } from "../testing/pinTimeZone";
import {
  proposedUntil,
  repeatEvery,
  toggleWeekday,
  untilEndOf,
} from "./repeatChange";
import { minutesText, stepQuarter, TIME_CHOICES } from "./timeChoices";

pinTimeZone("Europe/Berlin");

// A Wednesday before and a Wednesday after the clocks go forward on 2025-03-30.
const WINTER = new Date(2025, 2, 26, 20);
const SUMMER = new Date(2025, 3, 2, 20);

describe("repeat choices", () => {
  it("switched on, a repeat takes the start's weekday and the author's offset now", () => {
    expect(repeatEvery(1, null, WINTER, WINTER)).toEqual({
      weekdays: [2],
      every_weeks: 1,
      until: null,
      tz_offset_min: 60,
    });
    expect(repeatEvery(2, null, WINTER, SUMMER)?.tz_offset_min).toBe(120);
  });

  it("switched again, it keeps the days and the end picked before; off is no repeat", () => {
    const before = {
      weekdays: [0, 4],
      every_weeks: 1 as const,
      until: "2025-05-01T21:59:00.000Z",
      tz_offset_min: 60,
    };
    expect(repeatEvery(2, before, SUMMER, SUMMER)).toEqual({
      ...before,
      every_weeks: 2,
      tz_offset_min: 120,
    });
    expect(repeatEvery(0, before, SUMMER, SUMMER)).toBeNull();
  });

  it("weekdays stay sorted as they are switched on and off", () => {
    let repeat = repeatEvery(1, null, WINTER, WINTER)!;
    repeat = toggleWeekday(repeat, 6);
    repeat = toggleWeekday(repeat, 0);
    expect(repeat.weekdays).toEqual([0, 2, 6]);
    expect(toggleWeekday(repeat, 2).weekdays).toEqual([0, 6]);
  });

  it.each([
    ["a winter day", new Date(2025, 2, 29, 12), "2025-03-29T22:59:00.000Z"],
    [
      "the day the clocks go forward",
      new Date(2025, 2, 30, 12),
      "2025-03-30T21:59:00.000Z",
    ],
  ])("a repeat picked to end on %s ends at 23:59 there", (_, day, iso) => {
    expect(untilEndOf(day)).toBe(iso);
  });

  it("proposes an end four weeks after the start", () => {
    expect(proposedUntil(WINTER)).toBe(
      new Date(WINTER.getTime() + 28 * 86_400_000).toISOString(),
    );
  });
});

describe("quarter hours", () => {
  it("offers 00:00 to 23:45", () => {
    expect(TIME_CHOICES).toHaveLength(96);
    expect(minutesText(TIME_CHOICES[TIME_CHOICES.length - 1])).toBe("23:45");
  });

  it.each<[string, 1 | -1, string]>([
    ["20:07", 1, "20:15"],
    ["20:08", 1, "20:30"],
    ["20:07", -1, "19:45"],
    ["23:50", 1, "00:00"],
    ["00:05", -1, "23:45"],
  ])("from %s a step of %i reaches %s", (from, direction, to) => {
    const [h, m] = from.split(":").map(Number);
    expect(minutesText(stepQuarter(h * 60 + m, direction))).toBe(to);
  });
});
