import { describe, expect, it } from "vitest";
import { sanitizeForJournal } from "./sanitize";

const long = "я".repeat(501);

describe("sanitizeForJournal caps", () => {
  it.each([
    ["a text of 500 stays", "я".repeat(500), "я".repeat(500)],
    ["a longer text is cut with an ellipsis", long, `${"я".repeat(500)}…`],
    ["numbers, booleans and null stay", [1, true, null], [1, true, null]],
    [
      "a list keeps 20 items",
      Array.from({ length: 25 }, (_, i) => i),
      Array.from({ length: 20 }, (_, i) => i),
    ],
    [
      "an object keeps 30 entries in order",
      Object.fromEntries(Array.from({ length: 31 }, (_, i) => [`k${i}`, i])),
      Object.fromEntries(Array.from({ length: 30 }, (_, i) => [`k${i}`, i])),
    ],
    [
      "values three levels deep collapse",
      { a: { b: { list: [1, 2, 3], obj: { x: 1 }, n: 5 } } },
      { a: { b: { list: "[3]", obj: "{…}", n: 5 } } },
    ],
    ["a bigint becomes text", { big: 10n }, { big: "10" }],
  ])("%s", (_, value, expected) => {
    expect(sanitizeForJournal(value)).toEqual(expected);
  });

  it("turns an error into name, message and stack", () => {
    const error = new RangeError(long);
    error.stack = undefined;
    expect(sanitizeForJournal(error)).toEqual({
      name: "RangeError",
      message: `${"я".repeat(500)}…`,
      stack: "",
    });
  });
});

describe("sanitizeForJournal secrets", () => {
  it.each([
    [
      "token",
      { token: "abc", access_token: "abc" },
      { token: "[redacted]", access_token: "[redacted]" },
    ],
    [
      "passwords",
      { password: "p", newPassword: "p" },
      { password: "[redacted]", newPassword: "[redacted]" },
    ],
    [
      "authorization headers",
      { headers: { Authorization: "Bearer abc" } },
      { headers: { Authorization: "[redacted]" } },
    ],
    [
      "codes and tickets",
      { invite_code: "x", ticket: "y" },
      { invite_code: "[redacted]", ticket: "[redacted]" },
    ],
    ["message bodies", { body: "привет" }, { body: "[redacted]" }],
    [
      "a close code stays: numbers are not secrets",
      { code: 1006, reason: "" },
      { code: 1006, reason: "" },
    ],
    [
      "bearer tokens inside texts",
      { text: "sent Bearer eyJ.abc.def to x" },
      { text: "sent Bearer [redacted] to x" },
    ],
    [
      "credentials in addresses",
      { url: "wss://h/api/ws?token=abc&v=1" },
      { url: "wss://h/api/ws?token=[redacted]&v=1" },
    ],
    [
      "any key ending in token inside addresses",
      {
        text: "connect wss://m/rtc?access_token=abc&auto_subscribe=1 failed; refreshToken=def",
      },
      {
        text: "connect wss://m/rtc?access_token=[redacted]&auto_subscribe=1 failed; refreshToken=[redacted]",
      },
    ],
    [
      "a cookie header quoted in a text",
      { text: "GET / Cookie: sid=abc; theme=dark" },
      { text: "GET / Cookie: [redacted]" },
    ],
    [
      "keys that only look like secret ones keep their values",
      { codec: "opus", encoded: "x" },
      { codec: "opus", encoded: "x" },
    ],
  ])("%s", (_, value, expected) => {
    expect(sanitizeForJournal(value)).toEqual(expected);
  });
});
