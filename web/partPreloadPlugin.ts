import type { Plugin, Rollup } from "vite";
import { SESSION_KEY } from "./core/api/sessionKey.ts";

type OutputBundle = Rollup.OutputBundle;
type OutputChunk = Rollup.OutputChunk;

const PART_MODULE = "/core/signedInPart.ts";
const ENTRY_MODULE = "/core/start/partPreloadEntry.ts";
const STORED_START_MODULE = "/core/start/storedStartEntry.ts";
/** The input name of the page's first script (its own entry, so it imports nothing). */
export const PART_PRELOAD_INPUT = "partPreload";
/** The input name of the stored session's start, a module beside the main one. */
export const STORED_START_INPUT = "storedStart";

const chunks = (bundle: OutputBundle) =>
  Object.values(bundle).filter((o): o is OutputChunk => o.type === "chunk");

/** A chunk and every chunk it imports however deep, once each, the chunk first. */
function withImports(bundle: OutputBundle, root: OutputChunk): OutputChunk[] {
  const byName = new Map(chunks(bundle).map((c) => [c.fileName, c]));
  const found = new Map<string, OutputChunk>();
  const visit = (chunk: OutputChunk) => {
    if (found.has(chunk.fileName)) return;
    found.set(chunk.fileName, chunk);
    for (const name of chunk.imports) {
      const imported = byName.get(name);
      if (imported) visit(imported);
    }
  };
  visit(root);
  return [...found.values()];
}

/** The part's chunk, the chunks it imports and their style sheets, as the page asks for them. */
export function partFiles(bundle: OutputBundle): string[] {
  const part = chunks(bundle).find((c) =>
    c.facadeModuleId?.endsWith(PART_MODULE),
  );
  if (!part) throw new Error("the signed-in part is not in the build");
  const files = withImports(bundle, part).flatMap((chunk) => [
    chunk.fileName,
    ...(chunk.viteMetadata?.importedCss ?? []),
  ]);
  return [...new Set(files)];
}

const entryOf = (bundle: OutputBundle, module: string) =>
  chunks(bundle).find((c) => c.isEntry && c.facadeModuleId?.endsWith(module));

/**
 * Puts the page's first script into the built main page, told the signed-in part's files
 * that the page does not load already: with a stored session it asks for them at once.
 * Beside it goes the stored session's start, an `async` module: its files are a few small
 * ones the main module imports too (so the page already preloads them), and it runs as soon
 * as they are there instead of after the main module's large ones.
 */
export function partPreload(): Plugin {
  return {
    name: "pelk-part-preload",
    apply: "build",
    // After the bundler's own page plugin has written the page.
    enforce: "post",
    generateBundle(_options, bundle) {
      const page = bundle["index.html"];
      const entry = entryOf(bundle, ENTRY_MODULE);
      const storedStart = entryOf(bundle, STORED_START_MODULE);
      if (!page || page.type !== "asset" || !entry || !storedStart) return;
      if (entry.imports.length > 0)
        throw new Error("the page's first script must import nothing");
      const html = String(page.source);
      const files = partFiles(bundle)
        .filter((file) => !html.includes(`/${file}"`))
        .map((file) => `/${file}`);
      // Its imports asked for first, before the main module's larger files (the bundler's
      // own preloads of them, further down, are taken out).
      const early = withImports(bundle, storedStart)
        .slice(1)
        .map(
          ({ fileName }) =>
            `<link rel="modulepreload" crossorigin href="/${fileName}">`,
        );
      const script =
        `<script async src="/${entry.fileName}"` +
        ` data-session-key="${SESSION_KEY}" data-files="${files.join(" ")}"></script>\n    ` +
        `<script type="module" async crossorigin src="/${storedStart.fileName}"></script>\n    ` +
        early.map((link) => `${link}\n    `).join("");
      const at = html.indexOf('<script type="module"');
      if (at < 0) throw new Error("the main page has no module script");
      const rest = early.reduce(
        (text, link) => text.replace(`\n    ${link}`, ""),
        html.slice(at),
      );
      page.source = html.slice(0, at) + script + rest;
    },
  };
}
