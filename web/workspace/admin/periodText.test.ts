import { describe, expect, it } from "vitest";
import { periodText } from "./periodText";

describe("periodText", () => {
  it.each([
    [10, "10 минут"],
    [1, "1 минуту"],
    [2, "2 минуты"],
    [11, "11 минут"],
    [21, "21 минуту"],
    [22, "22 минуты"],
    [60, "1 час"],
    [120, "2 часа"],
    [660, "11 часов"],
    [1260, "21 час"],
    [1440, "1 день"],
    [2880, "2 дня"],
    [10080, "7 дней"],
    [30240, "21 день"],
    [31680, "22 дня"],
    [90, "90 минут"],
  ])("%i minutes read %s", (minutes, text) => {
    expect(periodText(minutes)).toBe(text);
  });
});
