import { describe, expect, it } from "vitest";
import {
  agoText,
  durationText,
  formatDateTime,
  sizeText,
  utcOffsetLabel,
} from "./formats";

const NOW = Date.UTC(2026, 5, 1, 12, 0, 0);
const ago = (ms: number) => new Date(NOW - ms).toISOString();

describe("console formats", () => {
  it.each([
    [0, "0 Б"],
    [1023, "1023 Б"],
    [1536, "2 КБ"],
    [1024 * 1024, "1.0 МБ"],
    [5.25 * 1024 * 1024, "5.3 МБ"],
  ])("sizeText(%d) is %s", (bytes, text) => {
    expect(sizeText(bytes)).toBe(text);
  });

  it.each([
    [0, "0 с"],
    [59_999, "59 с"],
    [60_000, "1 мин"],
    [61_000, "1 мин 1 с"],
    [-61_000, "1 мин 1 с"],
    [3_600_000, "1 ч"],
    [3_660_000, "1 ч 1 мин"],
  ])("durationText(%d) is %s", (ms, text) => {
    expect(durationText(ms)).toBe(text);
  });

  it.each([
    ["a future time", -5 * 60_000, "только что"],
    ["59 seconds", 59_000, "только что"],
    ["5 minutes", 5 * 60_000, "5 мин назад"],
    ["90 minutes", 90 * 60_000, "2 ч назад"],
    ["3 days", 3 * 86_400_000, "3 дн назад"],
  ])("agoText of %s ago", (_, ms, text) => {
    expect(agoText(ago(ms), NOW)).toBe(text);
  });

  it("agoText of a broken time is a question mark", () => {
    expect(agoText("вчера", NOW)).toBe("?");
  });

  it.each([
    ["Asia/Yekaterinburg", "UTC+5"],
    ["America/St_Johns", "UTC\u22122:30"],
    ["UTC", "UTC"],
    ["Europe/London", "UTC+1"],
    ["Mars/Olympus", "Mars/Olympus"],
  ])("utcOffsetLabel(%s) in June is %s", (zone, label) => {
    expect(utcOffsetLabel(zone, new Date(NOW).toISOString())).toBe(label);
  });

  it("formatDateTime writes the time in the zone asked, and ? for a bad zone or time", () => {
    const at = new Date(NOW).toISOString();
    expect(formatDateTime(at, "Asia/Yekaterinburg")).toBe("01.06, 17:00");
    expect(formatDateTime(at, "Nowhere/Never")).toBe("?");
    expect(formatDateTime("не время", "UTC")).toBe("?");
  });
});
