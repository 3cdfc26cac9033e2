import { describe, expect, it } from "vitest";
import { deepFilterFilesAnswer } from "./deepFilterFiles";

const BASE = "https://pelk.example/dfn/";
const served = (status: number, type: string) => async () =>
  new Response(status === 200 ? "x" : null, {
    status,
    headers: { "content-type": type },
  });

describe("whether DeepFilterNet's files answer", () => {
  it.each([
    ["all three are served", {}, true],
    [
      "the model is missing",
      { "DeepFilterNet3_onnx.model": served(404, "text/plain") },
      false,
    ],
    [
      "the server hands its page out in place of the glue",
      { "df.js": served(200, "text/html; charset=utf-8") },
      false,
    ],
    [
      "the WebAssembly request fails",
      {
        "df_bg.wasm": async () => {
          throw new TypeError("Failed to fetch");
        },
      },
      false,
    ],
  ] as const)("%s: %s", async (_, over, expected) => {
    const asked: [string, string | undefined][] = [];
    const answers: Record<string, () => Promise<Response>> = over;
    const answer = await deepFilterFilesAnswer(BASE, (url, init) => {
      asked.push([url, init.method]);
      const file = url.slice(BASE.length);
      return (answers[file] ?? served(200, "application/octet-stream"))();
    });
    expect(answer).toBe(expected);
    // Only asked after, never downloaded: the model alone is megabytes.
    expect(asked).toEqual([
      [BASE + "df.js", "HEAD"],
      [BASE + "df_bg.wasm", "HEAD"],
      [BASE + "DeepFilterNet3_onnx.model", "HEAD"],
    ]);
  });
});
