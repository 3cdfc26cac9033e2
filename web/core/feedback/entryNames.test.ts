import { describe, expect, it } from "vitest";
import { cleanEntryName, EntryNames } from "./entryNames";

describe("archive entry names", () => {
  it.each([
    ["скрин 1.png", "скрин_1.png"],
    ["../../etc/passwd", ".._.._etc_passwd"],
    ["..", "file"],
    [".", "file"],
    ["...", "file"],
    ["", "file"],
    ["a\\b/c:d", "a_b_c_d"],
    [`${"x".repeat(100)}.log`, `${"x".repeat(76)}.log`],
    ["日本語-файл_v2.txt", "日本語-файл_v2.txt"],
  ])("%j is stored as %j", (name, clean) =>
    expect(cleanEntryName(name)).toBe(clean),
  );

  it("puts 1- in front of a name already used in the same folder", () => {
    const names = new EntryNames();
    expect(
      ["a b.png", "a?b.png", "a_b.png", ".."].map((n) =>
        names.take("attachments", n),
      ),
    ).toEqual([
      "attachments/a_b.png",
      "attachments/1-a_b.png",
      "attachments/1-1-a_b.png",
      "attachments/file",
    ]);
    expect(names.take("voice", "a_b.png")).toBe("voice/a_b.png");
  });
});
