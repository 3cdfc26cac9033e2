import type { Plugin, Rollup } from "vite";
import { SESSION_KEY } from "./core/api/sessionKey.ts";

type OutputBundle = Rollup.OutputBundle;
type OutputChunk = Rollup.OutputChunk;

const PART_MODULE = "/core/signedInPart.ts";
const ENTRY_MODULE = "/core/start/partPreloadEntry.ts";
/** The input name of the page's first script (its own entry, so it imports nothing). */
export const PART_PRELOAD_INPUT = "partPreload";

const chunks = (bundle: OutputBundle) =>
  Object.values(bundle).filter((o): o is OutputChunk => o.type === "chunk");

/** The part's chunk, the chunks it imports and their style sheets, as the page asks for them. */
export function partFiles(bundle: OutputBundle): string[] {
  const byName = new Map(chunks(bundle).map((c) => [c.fileName, c]));
  const part = chunks(bundle).find((c) =>
    c.facadeModuleId?.endsWith(PART_MODULE),
  );
  if (!part) throw new Error("the signed-in part is not in the build");
  const files = new Set<string>();
  const visit = (chunk: OutputChunk) => {
    if (files.has(chunk.fileName)) return;
    files.add(chunk.fileName);
    for (const css of chunk.viteMetadata?.importedCss ?? []) files.add(css);
    for (const name of chunk.imports) {
      const imported = byName.get(name);
      if (imported) visit(imported);
    }
  };
  visit(part);
  return [...files];
}

/**
 * Puts the page's first script into the built main page, told the signed-in part's files
 * that the page does not load already: with a stored session it asks for them at once.
 */
export function partPreload(): Plugin {
  return {
    name: "pelk-part-preload",
    apply: "build",
    // After the bundler's own page plugin has written the page.
    enforce: "post",
    generateBundle(_options, bundle) {
      const page = bundle["index.html"];
      const entry = chunks(bundle).find((c) =>
        c.facadeModuleId?.endsWith(ENTRY_MODULE),
      );
      if (!page || page.type !== "asset" || !entry) return;
      if (entry.imports.length > 0)
        throw new Error("the page's first script must import nothing");
      const html = String(page.source);
      const files = partFiles(bundle)
        .filter((file) => !html.includes(`/${file}"`))
        .map((file) => `/${file}`);
      const script =
        `<script async src="/${entry.fileName}"` +
        ` data-session-key="${SESSION_KEY}" data-files="${files.join(" ")}"></script>\n    `;
      const at = html.indexOf('<script type="module"');
      if (at < 0) throw new Error("the main page has no module script");
      page.source = html.slice(0, at) + script + html.slice(at);
    },
  };
}
