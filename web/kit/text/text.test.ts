import { describe, expect, it } from "vitest";
import { initials } from "./initials";
import { plural } from "./plural";

const FORMS = ["участник", "участника", "участников"] as const;

describe("plural", () => {
  it.each([
    [1, "участник"],
    [21, "участник"],
    [31, "участник"],
    [101, "участник"],
    [2, "участника"],
    [3, "участника"],
    [4, "участника"],
    [22, "участника"],
    [104, "участника"],
    [0, "участников"],
    [5, "участников"],
    [11, "участников"],
    [12, "участников"],
    [13, "участников"],
    [14, "участников"],
    [20, "участников"],
    [111, "участников"],
    [112, "участников"],
    [114, "участников"],
    [1000, "участников"],
  ])("%i → %s", (n, expected) => {
    expect(plural(n, FORMS)).toBe(expected);
  });

  it("treats negative counts by their size", () => {
    expect(plural(-1, FORMS)).toBe("участник");
    expect(plural(-12, FORMS)).toBe("участников");
  });
});

describe("initials", () => {
  it.each([
    ["  анна-мария  петрова ", "АП"],
    ["!!!", "?"],
    ["", "?"],
    ["ё", "Ё"],
    ["Иван", "И"],
    ["иван сергеевич петров", "ИС"],
    ["@nick_name  42team", "N4"],
    ["! ? bob", "B"],
    ["\t\nмаша\u00a0орлова", "МО"],
  ])("%j → %s", (text, expected) => {
    expect(initials(text)).toBe(expected);
  });
});
