import { describe, expect, it } from "vitest";
import { convertLayout } from "./layoutConversion";
import { parseQuery, textForTab } from "./parseQuery";
import { rankItems, scoreText } from "./scoreText";
import type { SearchScope } from "./searchScopes";

describe("parseQuery", () => {
  it.each<[string, SearchScope, SearchScope, string]>([
    ["#нов", "all", "channels", "нов"],
    ["@вера", "messages", "people", "вера"],
    [">звук", "all", "actions", "звук"],
    ["  привет   всем  ", "messages", "messages", "привет всем"],
    ["a#b", "people", "people", "a#b"],
    ["# ", "all", "channels", ""],
    ["", "actions", "actions", ""],
  ])("%j on tab %s → scope %s, query %j", (text, tab, scope, query) => {
    expect(parseQuery(text, tab)).toEqual({ scope, query });
  });

  it.each<[string, SearchScope, string]>([
    ["#gen", "people", "gen"],
    ["#gen", "channels", "#gen"],
    ["@вера", "all", "вера"],
    ["привет", "channels", "привет"],
  ])("picking a tab turns %j into %j on %s", (text, tab, expected) => {
    expect(textForTab(text, tab)).toBe(expected);
  });
});

describe("scoreText", () => {
  it("ranks a start above a word start above the inside of a word; shorter wins among equals", () => {
    const names = [
      "пере-новости",
      "за новости",
      "новости-архив",
      "новости",
      "обновы",
    ];
    expect(rankItems(names, (n) => [n], "нов")).toEqual([
      "новости",
      "новости-архив",
      "за новости",
      "пере-новости",
      "обновы",
    ]);
  });

  it.each([
    ["Новости", "нОВ", 3000 - 7],
    ["«Штаб»", "штаб", 2000 - 6],
    ["под_штаб", "штаб", 2000 - 8],
    ["подштаб", "штаб", 1000 - 7],
    ["общий", "штаб", -1],
  ])("%j against %j scores %d", (text, query, score) => {
    expect(scoreText(text, query)).toBe(score);
  });

  it.each(["(", "[a", "\\", ".*", "a+"])(
    "looks for %j as plain text, never as a pattern",
    (query) => {
      const texts = [`x${query}y`, "abc", "xyz"];
      expect(rankItems(texts, (t) => [t], query)).toEqual([`x${query}y`]);
    },
  );

  it("an absent text never matches; an empty query keeps every item in order", () => {
    expect(scoreText(null, "a")).toBe(-1);
    expect(rankItems(["b", "a"], (t) => [t], "")).toEqual(["b", "a"]);
  });

  it("keeps the given order between equal scores and takes an item's best text", () => {
    const people = [
      { name: "Аня", handle: "vera1" },
      { name: "Вера", handle: null },
      { name: "Вероника", handle: "vera" },
    ];
    expect(
      rankItems(people, (p) => [p.name, p.handle], "вер").map((p) => p.name),
    ).toEqual(["Вера", "Вероника"]);
    expect(
      rankItems(people, (p) => [p.name, p.handle], "vera").map((p) => p.name),
    ).toEqual(["Вероника", "Аня"]);
  });
});

describe("convertLayout", () => {
  it.each([
    ["ghbdtn", "привет"],
    ["руддщ", "hello"],
    ["Ghbdtn", "привет"],
    ["[f,h", "хабр"],
    ["ytn 42!", "нет 42!"],
  ])("%j reads as %j in the other layout", (typed, converted) => {
    expect(convertLayout(typed)).toBe(converted);
  });
});
