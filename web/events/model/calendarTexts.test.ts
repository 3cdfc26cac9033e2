import { describe, expect, it } from "vitest";
import { pinTimeZone } from "../testing/pinTimeZone";
import { eventRecord } from "../testing/eventRecord";
import { dayDiff, dayKey } from "./calendar";
import { EVENT_KINDS, eventKindOf, isAnswerKind } from "./kinds";
import { overlappingEvents } from "./lists";
import { eventPhase } from "./phase";
import { repeatDates } from "./repeats";
import { eventWhenText, inText, whenText } from "./timeTexts";

// Berlin moves its clocks on 2025-03-30 (02:00 -> 03:00) and 2025-10-26 (03:00 -> 02:00);
// days around those nights are 23 and 25 hours long.
pinTimeZone("Europe/Berlin");

const local = (y: number, mo: number, d: number, h: number, mi = 0) =>
  new Date(y, mo - 1, d, h, mi);

describe("days across the clock changes", () => {
  it.each([
    [
      "spring, late to early",
      local(2025, 3, 29, 23, 30),
      local(2025, 3, 31, 0, 30),
      2,
    ],
    [
      "spring, early to late",
      local(2025, 3, 30, 0, 30),
      local(2025, 3, 30, 23, 30),
      0,
    ],
    [
      "spring, across a week",
      local(2025, 3, 24, 0, 0),
      local(2025, 3, 31, 0, 30),
      7,
    ],
    [
      "autumn, late to early",
      local(2025, 10, 25, 23, 30),
      local(2025, 10, 27, 0, 30),
      2,
    ],
    [
      "autumn, backwards",
      local(2025, 10, 27, 0, 30),
      local(2025, 10, 25, 23, 30),
      -2,
    ],
  ])("dayDiff %s is %i", (_, a, b, days) => {
    expect(dayDiff(a, b)).toBe(days);
  });

  it("dayKey names the local date with a month index from 0", () => {
    expect(dayKey(local(2025, 10, 26, 23, 30))).toBe("2025-9-26");
  });

  it.each([
    [
      "the night of the spring change",
      local(2025, 3, 29, 23, 30),
      local(2025, 3, 30, 20, 0),
      "завтра 20:00",
    ],
    [
      "the night of the autumn change",
      local(2025, 10, 25, 23, 30),
      local(2025, 10, 26, 23, 30),
      "завтра 23:30",
    ],
    [
      "an early start across the autumn change",
      local(2025, 10, 26, 0, 30),
      local(2025, 10, 27, 0, 30),
      "завтра 00:30",
    ],
    [
      "two days on",
      local(2025, 3, 29, 0, 30),
      local(2025, 3, 31, 0, 30),
      "пн, 00:30",
    ],
    [
      "within three hours",
      local(2025, 3, 30, 0, 30),
      local(2025, 3, 30, 3, 30),
      "через 2 ч",
    ],
  ])("whenText over %s", (_, now, date, text) => {
    expect(whenText(date, now)).toBe(text);
  });

  it.each([
    [local(2025, 6, 1, 12), local(2025, 6, 1, 12), "сейчас"],
    [local(2025, 6, 1, 12, 45), local(2025, 6, 1, 12), "через 45 мин"],
    [local(2025, 6, 1, 13, 30), local(2025, 6, 1, 12), "через 1 ч 30 мин"],
    [local(2025, 6, 3, 12), local(2025, 6, 1, 12), "через 2 дня"],
  ])("inText %s from %s", (date, now, text) => {
    expect(inText(date, now)).toBe(text);
  });

  it.each([
    ["today with its end", 90, "сегодня, 20:00–21:30"],
    ["without a duration, no end", 0, "сегодня, 20:00"],
  ])("eventWhenText %s", (_, duration_min, text) => {
    const event = eventRecord({
      starts_at: local(2025, 3, 30, 20).toISOString(),
      duration_min,
    });
    expect(eventWhenText(event, local(2025, 3, 30, 0, 30))).toBe(text);
  });
});

describe("repeat preview", () => {
  it("counts weeks in calendar days, so the Monday after the spring change is week 1", () => {
    // Sunday 30 March 00:30: its week began Monday 24 March; Monday 31 March is a week on.
    expect(repeatDates(local(2025, 3, 30, 0, 30), [1], 2, null)).toEqual([
      "пн 7",
      "пн 21",
      "пн 5",
    ]);
  });

  it("a Wednesday start with Monday and Wednesday every two weeks", () => {
    expect(repeatDates(local(2025, 10, 22, 23, 30), [1, 3], 2, null)).toEqual([
      "ср 22",
      "пн 3",
      "ср 5",
    ]);
  });

  it("stops after the until day", () => {
    expect(
      repeatDates(local(2025, 10, 20, 20), [1], 1, local(2025, 10, 27, 23, 59)),
    ).toEqual(["пн 20", "пн 27"]);
  });
});

describe("phases and overlaps", () => {
  const now = Date.parse("2025-06-10T18:00:00.000Z");
  const at = (minutes: number) =>
    new Date(now + minutes * 60_000).toISOString();
  it.each([
    ["29 minutes ahead", { starts_at: at(29) }, "soon"],
    ["31 minutes ahead", { starts_at: at(31) }, "planned"],
    ["started, still planned", { starts_at: at(-10) }, "live"],
    [
      "no duration counts 120 minutes",
      { starts_at: at(-119), duration_min: 0 },
      "live",
    ],
    ["ended", { starts_at: at(-61) }, "past"],
    ["cancelled", { starts_at: at(-10), state: "off" as const }, "off"],
    [
      "the service says live",
      { starts_at: at(60), state: "live" as const },
      "live",
    ],
  ])("%s is %s", (_, fields, phase) => {
    expect(eventPhase(eventRecord({ duration_min: 60, ...fields }), now)).toBe(
      phase,
    );
  });

  it("ignores the edited event's series, cancelled events and repeated ids", () => {
    const events = [
      eventRecord({ id: "a", starts_at: at(30) }),
      eventRecord({ id: "a", starts_at: at(30) }),
      eventRecord({ id: "s2", series_id: "s", starts_at: at(0) }),
      eventRecord({ id: "off", state: "off", starts_at: at(0) }),
      eventRecord({ id: "later", starts_at: at(60) }),
    ];
    const found = overlappingEvents(now, 60, events, {
      id: "s1",
      series_id: "s",
    });
    expect(found.map((e) => e.id)).toEqual(["a"]);
  });
});

describe("values named by the service", () => {
  it.each(["__proto__", "constructor", "toString", "hasOwnProperty"])(
    "%s is an unknown kind and no answer",
    (key) => {
      expect(eventKindOf(key).kind).toBe("other");
      expect(EVENT_KINDS.has(key)).toBe(false);
      expect(isAnswerKind(key)).toBe(false);
    },
  );
});
