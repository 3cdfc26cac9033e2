import { describe, expect, it } from "vitest";
import type { Poll, PollOption } from "../../core/records/events";
import { pollRecord } from "../testing/eventRecord";
import {
  pollEventName,
  pollLeaders,
  pollPercent,
  pollRevealed,
  timeOrder,
} from "./pollMath";

const option = (
  id: string,
  count: number,
  at: string | null = null,
): PollOption => ({
  id,
  text: id,
  at,
  count,
  cant_count: 0,
  voters: [],
});

const poll = (options: PollOption[], over: Partial<Poll> = {}): Poll =>
  pollRecord({ options, author_id: "author", ...over });

describe("poll results", () => {
  it("leaders are every option with the top count, none before any vote", () => {
    expect(
      pollLeaders(poll([option("a", 3), option("b", 3), option("c", 1)])),
    ).toEqual(["a", "b"]);
    expect(pollLeaders(poll([option("a", 0), option("b", 0)]))).toEqual([]);
  });

  it("percentages round to whole numbers and are 0 without votes", () => {
    const p = poll([option("a", 1), option("b", 2)]);
    expect(p.options.map((o) => pollPercent(p, o))).toEqual([33, 67]);
    const empty = poll([option("a", 0)]);
    expect(pollPercent(empty, empty.options[0])).toBe(0);
  });

  it.each<[string, Partial<Poll>, string, boolean]>([
    ["a reader who has not voted", {}, "reader", false],
    ["a reader who voted", { mine: ["a"] }, "reader", true],
    ["a reader who said cannot", { mine_cant: ["a"] }, "reader", true],
    ["the author", {}, "author", true],
    ["anyone once closed", { closed: true }, "reader", true],
  ])("results show to %s: %s", (_who, over, me, shown) => {
    expect(pollRevealed(poll([option("a", 1)], over), me)).toBe(shown);
  });

  it("time options go by most can, ties by time, an option without time first", () => {
    const p = poll([
      option("late", 2, "2025-04-02T18:00:00Z"),
      option("early", 2, "2025-04-01T18:00:00Z"),
      option("none", 2),
      option("best", 5, "2025-04-03T18:00:00Z"),
    ]);
    expect(timeOrder(p).map((o) => o.id)).toEqual([
      "best",
      "none",
      "early",
      "late",
    ]);
  });

  it.each([
    ["Когда играем?", "Когда играем"],
    ["Когда играем？", "Когда играем"],
    ["Без вопроса", "Без вопроса"],
    ["я".repeat(70) + "?", "я".repeat(60)],
  ])("the event from %j is named %j", (question, name) => {
    expect(pollEventName(question)).toBe(name);
  });
});
