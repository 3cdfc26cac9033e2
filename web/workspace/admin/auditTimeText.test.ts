import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { auditTimeText } from "./auditTimeText";

describe("auditTimeText under a zone with daylight saving", () => {
  const zone = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = "Europe/Berlin";
  });
  afterAll(() => {
    process.env.TZ = zone;
  });

  // 29 March 2026 is 23 hours long in Berlin: the clocks go forward at 02:00.
  const noon = new Date("2026-03-29T10:30:00Z"); // 12:30 local
  it.each([
    [
      "just after midnight of the same short day",
      "2026-03-28T23:10:00Z",
      "сегодня 00:10",
    ],
    [
      "the day before, less than 24 hours ago",
      "2026-03-28T12:00:00Z",
      "28 мар., 13:00",
    ],
  ])("%s", (_, at, text) => {
    expect(auditTimeText(new Date(at), noon)).toBe(text);
  });
});
