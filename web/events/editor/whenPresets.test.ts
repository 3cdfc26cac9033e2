import { describe, expect, it } from "vitest";
import { firstTimes } from "../polls/QuickPollDialog";
import { pinTimeZone } from "../testing/pinTimeZone";
import { nextSaturday } from "./WhenField";

pinTimeZone("Europe/Berlin");

const local = (d: Date) =>
  `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()} ${d.getHours()}:${String(d.getMinutes()).padStart(2, "0")}`;

describe("date presets by the local calendar", () => {
  it.each([
    // Across the night the clocks go forward (2025-03-30) the times stay on the hour.
    [
      "2025-03-27T10:00:00",
      ["2025-3-31 18:00", "2025-3-31 20:00", "2025-4-1 19:00"],
    ],
    [
      "2025-10-24T23:30:00",
      ["2025-10-28 18:00", "2025-10-28 20:00", "2025-10-29 19:00"],
    ],
  ])("a time poll opened at %s proposes %j", (now, expected) => {
    expect(firstTimes(new Date(now)).map(local)).toEqual(expected);
  });

  it.each([
    ["a Thursday", "2025-03-27T10:00:00", "2025-3-29"],
    ["a Saturday, a week on", "2025-03-29T10:00:00", "2025-4-5"],
    ["a Sunday", "2025-03-30T10:00:00", "2025-4-5"],
  ])("the Saturday tag from %s is %s", (_what, now, day) => {
    expect(local(nextSaturday(new Date(now))).split(" ")[0]).toBe(day);
  });
});
