import { afterEach, describe, expect, it } from "vitest";
import {
  loadRecent,
  parseRecent,
  recentKey,
  saveRecent,
  withRecent,
} from "./recentQueries";

describe("recent queries", () => {
  afterEach(() => localStorage.clear());

  it.each([
    [null, []],
    ["{not json", []],
    ['{"0":"a"}', []],
    ['"кот"', []],
    ['["кот", 5]', []],
    ['["кот", null]', []],
    ['["кот","пёс"]', ["кот", "пёс"]],
    ['["1","2","3","4","5","6"]', ["1", "2", "3", "4", "5"]],
  ])("stored %j reads as %j", (raw, list) => {
    expect(parseRecent(raw)).toEqual(list);
  });

  it.each([
    [["пёс"], "кот", ["кот", "пёс"]],
    [["Кот", "пёс"], "кОТ", ["кОТ", "пёс"]],
    [["1", "2", "3", "4", "5"], "6x", ["6x", "1", "2", "3", "4"]],
    [["пёс"], "к", ["пёс"]],
  ])("%j with %j becomes %j", (list, query, expected) => {
    expect(withRecent(list, query)).toEqual(expected);
  });

  it("keeps each user's list under their own key, and an empty list removes it", () => {
    saveRecent("u1", ["кот"]);
    expect(localStorage.getItem(recentKey("u1"))).toBe('["кот"]');
    expect(loadRecent("u1")).toEqual(["кот"]);
    expect(loadRecent("u2")).toEqual([]);
    saveRecent("u1", []);
    expect(localStorage.getItem("pelk:search:u1")).toBeNull();
  });
});
