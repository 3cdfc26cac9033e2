import { describe, expect, it } from "vitest";
import type { EventDraft } from "../../core/records/events";
import { newEventDraft } from "./draft";
import { draftSummary } from "./draftSummary";

const base = (): EventDraft => ({
  ...newEventDraft("train", ["v1"], new Date(2025, 5, 10, 12), "t1"),
});
const repeat = (weekdays: number[], every_weeks: 1 | 2) => ({
  weekdays,
  every_weeks,
  until: null,
  tz_offset_min: 120,
});

describe("draftSummary", () => {
  it.each<[string, Partial<EventDraft>, string]>([
    ["the defaults say nothing", {}, ""],
    ["no duration", { duration_min: 0 }, "без длительности"],
    ["an hour and a half", { duration_min: 90 }, "1 ч 30 мин"],
    ["a weekly repeat", { repeat: repeat([0, 2], 1) }, "по пн и ср"],
    ["every other week", { repeat: repeat([6], 2) }, "раз в 2 недели: вс"],
    ["a repeat without days", { repeat: repeat([], 1) }, ""],
    ["one seat", { cap: 1 }, "1 место"],
    ["three seats", { cap: 3 }, "3 места"],
    ["eleven seats", { cap: 11 }, "11 мест"],
    ["called at the start", { gather_min: 0 }, "зовём в начало"],
    ["called 15 minutes before", { gather_min: 15 }, "зовём за 15 мин"],
    ["a blank description", { description: "   " }, ""],
    [
      "everything at once",
      {
        duration_min: 60,
        cap: 5,
        ready: true,
        description: "Карта",
        post_channel_id: null,
      },
      "1 ч · 5 мест · проверка готовности · описание · без карточки в чат",
    ],
  ])("%s: %j", (_, change, text) => {
    expect(draftSummary({ ...base(), ...change })).toBe(text);
  });
});
