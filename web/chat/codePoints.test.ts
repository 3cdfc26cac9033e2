import { describe, expect, it } from "vitest";
import { capEdit } from "./codePoints";

const full = "a".repeat(8) + "z"; // 9 of a cap of 9

describe("an edit of a capped text", () => {
  const cases: [string, string, string, string, number | null][] = [
    ["an edit that fits is taken as is", "abc", "abXc", "abXc", null],
    ["typing at the end of a full text is refused", full, full + "b", full, 9],
    ["typing in the middle keeps the end", full, "aaXaaaaaaz", full, 2],
    [
      "a paste in the middle is cut, the end stays",
      "aaaaz",
      "aa" + "123456789" + "aaaz",
      "aa1234aaz",
      6,
    ],
    [
      "a pasted emoji is never cut in half",
      "a".repeat(7),
      "a".repeat(7) + "🙂🙂",
      "a".repeat(7) + "🙂🙂",
      null,
    ],
    [
      "the cut counts an emoji as one",
      "a".repeat(7),
      "a".repeat(7) + "🙂🙂🙂",
      "a".repeat(7) + "🙂🙂",
      11,
    ],
    [
      "an insertion replacing a selection keeps both ends",
      "abcdefghi",
      "abXYZhi",
      "abXYZhi",
      null,
    ],
    [
      "deleting from an overlong text is always allowed",
      "a".repeat(12),
      "a".repeat(11),
      "a".repeat(11),
      null,
    ],
  ];
  it.each(cases)("%s", (_, previous, next, text, caret) => {
    const edit = capEdit(previous, next, 9);
    expect(edit.text).toBe(text);
    if (caret !== null) expect(edit.caret).toBe(caret);
  });
});
