import { describe, expect, it } from "vitest";
import { imageFileProblem, WRONG_TYPE_TEXT } from "./imageFile";

const PNG_HEAD = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

describe("picked picture files", () => {
  it.each<[string, Blob, string | null]>([
    ["a PNG", new Blob([new Uint8Array([...PNG_HEAD, 0, 0, 0, 0])]), null],
    [
      "a WebP",
      new Blob([new TextEncoder().encode("RIFF\0\0\0\0WEBPVP8 ")]),
      null,
    ],
    [
      "9 MB",
      new Blob([new Uint8Array(PNG_HEAD), new Uint8Array(9 * 1024 * 1024)]),
      "Картинка больше 8 МБ",
    ],
    [
      "an SVG named .png",
      new File(["<svg xmlns='http://www.w3.org/2000/svg'/>"], "cat.png", {
        type: "image/png",
      }),
      WRONG_TYPE_TEXT,
    ],
    [
      "a truncated PNG",
      new Blob([new Uint8Array(PNG_HEAD.slice(0, 4))]),
      WRONG_TYPE_TEXT,
    ],
  ])("%s gives %j", async (_, file, problem) => {
    expect(await imageFileProblem(file)).toBe(problem);
  });
});
