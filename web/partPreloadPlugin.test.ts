import { describe, expect, it } from "vitest";
import type { Rollup } from "vite";
import { partFiles, partPreload } from "./partPreloadPlugin.ts";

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
    isEntry: facadeModuleId !== null,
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

describe("the built main page", () => {
  const page = [
    "<title>pelk</title>",
    '<script type="module" crossorigin src="/assets/main.js"></script>',
    '<link rel="modulepreload" crossorigin href="/assets/api.js">',
    '<link rel="modulepreload" crossorigin href="/assets/big.js">',
    '<link rel="modulepreload" crossorigin href="/assets/error.js">',
    "</head>",
  ].join("\n    ");

  const built = () => {
    const bundle = bundleOf(
      chunk("assets/main.js", "/w/index.html", [
        "assets/api.js",
        "assets/big.js",
      ]),
      chunk("assets/first.js", "/w/core/start/partPreloadEntry.ts", []),
      chunk("assets/start.js", "/w/core/start/storedStartEntry.ts", [
        "assets/api.js",
      ]),
      chunk("assets/api.js", null, ["assets/error.js"]),
      chunk("assets/error.js", null, []),
      chunk("assets/big.js", null, []),
      chunk("assets/part.js", "/w/core/signedInPart.ts", ["assets/big.js"]),
    );
    (bundle as Record<string, unknown>)["index.html"] = {
      type: "asset",
      source: page,
    };
    const generate = partPreload().generateBundle as (
      options: unknown,
      bundle: Rollup.OutputBundle,
    ) => void;
    generate({}, bundle);
    return String((bundle["index.html"] as Rollup.OutputAsset).source);
  };

  it("runs the first script, then the stored session's start with its files asked for before the main module's, each file asked for once", () => {
    const tags = built()
      .split("\n")
      .map((line) => line.trim())
      .filter((line) => line.startsWith("<script") || line.startsWith("<link"));
    expect(tags).toEqual([
      '<script async src="/assets/first.js" data-session-key="ramb-lora:session" data-files="/assets/part.js"></script>',
      '<script type="module" async crossorigin src="/assets/start.js"></script>',
      '<link rel="modulepreload" crossorigin href="/assets/api.js">',
      '<link rel="modulepreload" crossorigin href="/assets/error.js">',
      '<script type="module" crossorigin src="/assets/main.js"></script>',
      '<link rel="modulepreload" crossorigin href="/assets/big.js">',
    ]);
  });
});
