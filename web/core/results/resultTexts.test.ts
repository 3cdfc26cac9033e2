import { afterEach, describe, expect, it, vi } from "vitest";
import { toast } from "../../kit";
import { copyToClipboard, gatherResultText, namesList } from "./resultTexts";

vi.mock("../../kit", async (original) => ({
  ...(await original<typeof import("../../kit")>()),
  toast: vi.fn(),
}));

afterEach(() => vi.unstubAllGlobals());

const nameOf = (id: string) => id.toUpperCase();
const ids = (n: number) => "abcdefg".slice(0, n).split("");

describe("namesList", () => {
  it.each([
    [1, "A"],
    [2, "A и B"],
    [3, "A, B и C"],
    [4, "A, B, C и ещё 1"],
    [6, "A, B, C и ещё 3"],
  ])("%i names", (n, expected) =>
    expect(namesList(ids(n), nameOf)).toBe(expected),
  );
});

describe("gatherResultText", () => {
  it.each([
    [
      { moved: ["a", "b"], invited: [], offline: ["c"] },
      "перенесли 2. C не в сети, не позвали",
      "success",
    ],
    [
      { moved: [], invited: [], recent: ["a"] },
      "A уже позван, снова можно через полминуты",
      "info",
    ],
    [
      { moved: [], invited: [], recent: ["a", "b"] },
      "A и B уже позваны, снова можно через полминуты",
      "info",
    ],
    [
      { moved: [], invited: [], offline: ids(5) },
      "A, B, C и ещё 2 не в сети, не позвали",
      "info",
    ],
    [
      { moved: ["a"], invited: ["b", "c"], full: ["d"], denied: ["e"] },
      "перенесли 1, позвали 2. нет мест: D. у E нет доступа к каналу",
      "success",
    ],
    [{ moved: [], invited: ["a"] }, "позвали 1", "success"],
    [{ moved: [], invited: [] }, "", "success"],
  ])("%j", (result, text, kind) =>
    expect(gatherResultText(result, nameOf)).toEqual({ text, kind }),
  );
});

describe("copyToClipboard", () => {
  it.each([
    [true, "Ссылка скопирована", "success"],
    [false, "Не получилось скопировать", "error"],
  ])("writing works: %s", async (works, text, kind) => {
    const writeText = vi.fn(async () => {
      if (!works) throw new Error("denied");
    });
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    expect(await copyToClipboard("https://x", "Ссылка скопирована")).toBe(
      works,
    );
    expect(writeText).toHaveBeenCalledWith("https://x");
    expect(toast).toHaveBeenLastCalledWith(text, { kind });
  });
});
