import { describe, expect, it } from "vitest";
import type { Rollup } from "vite";
import { partFiles } from "./partPreloadPlugin.ts";

const chunk = (
  fileName: string,
  facadeModuleId: string | null,
  imports: string[],
  css: string[] = [],
) =>
  ({
    type: "chunk",
    fileName,
    facadeModuleId,
    imports,
    viteMetadata: { importedCss: new Set(css), importedAssets: new Set() },
  }) as unknown as Rollup.OutputChunk;

const bundleOf = (...chunks: Rollup.OutputChunk[]) =>
  Object.fromEntries(
    chunks.map((c) => [c.fileName, c]),
  ) as unknown as Rollup.OutputBundle;

describe("partFiles", () => {
  it("lists the signed-in part, every chunk it imports however deep, once each, and their style sheets", () => {
    const bundle = bundleOf(
      chunk("assets/main.js", "/w/index.html", ["assets/shared.js"]),
      chunk(
        "assets/part.js",
        "/w/core/signedInPart.ts",
        ["assets/shared.js", "assets/cats.js"],
        ["assets/part.css"],
      ),
      chunk("assets/cats.js", null, ["assets/shared.js"]),
      chunk("assets/shared.js", null, [], ["assets/shared.css"]),
      chunk("assets/voice.js", "/w/voice/room.ts", ["assets/shared.js"]),
    );
    expect(partFiles(bundle).sort()).toEqual([
      "assets/cats.js",
      "assets/part.css",
      "assets/part.js",
      "assets/shared.css",
      "assets/shared.js",
    ]);
  });

  it("fails the build when the part is missing", () => {
    expect(() =>
      partFiles(bundleOf(chunk("assets/main.js", "/w/index.html", []))),
    ).toThrow(/signed-in part/);
  });
});
