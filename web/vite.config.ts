import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import { resolve } from "node:path";
import { loadEnv, type Plugin } from "vite";
import { readFileSync } from "node:fs";
import { contentPolicy } from "./contentPolicy.ts";
import { headerPolicyOfPage } from "./pageHeaderPolicy.mjs";
import { PART_PRELOAD_INPUT, partPreload } from "./partPreloadPlugin.ts";

const here = import.meta.dirname;

const POLICY_META =
  /<meta\s+http-equiv="Content-Security-Policy"\s+content="%PELK_CONTENT_POLICY%"\s*\/>\s*/;

/**
 * Fills the pages' policy in from the build's settings. The development server leaves it
 * out of the shipped pages, whose module reloading runs inline scripts and styles that a
 * built page never has; a test page that carries it gets it, after those scripts.
 */
function pagePolicy(policy: string): Plugin {
  const shipped = new Set(["/index.html", "/admin.html"]);
  return {
    name: "pelk-page-policy",
    transformIndexHtml: {
      order: "pre",
      handler: (html, context) =>
        context.server && shipped.has(context.path)
          ? html.replace(POLICY_META, "")
          : html.replace(
              "%PELK_CONTENT_POLICY%",
              policy.replaceAll("&", "&amp;"),
            ),
    },
  };
}

/**
 * The built web version served for the browser tests sends its pages' own policy as a header
 * too, read from the built page: the build's settings may differ from the preview's.
 */
function previewPolicy(outDir: string): Plugin {
  return {
    name: "pelk-preview-policy",
    configurePreviewServer(server) {
      let header: string | null = null;
      server.middlewares.use((_request, response, next) => {
        header ??= headerPolicyOfPage(
          readFileSync(resolve(outDir, "index.html"), "utf8"),
        );
        if (header) response.setHeader("Content-Security-Policy", header);
        next();
      });
    },
  };
}

// The pages run inside Qt WebEngine 6.4 (Chromium 102) as well as in current browsers.
export default defineConfig(({ mode }) => {
  const settings = loadEnv(mode, here, "VITE_PELK_");
  // A separate output folder lets parallel checkouts of the tests build without clashing.
  const outDir = process.env.PELK_WEB_OUT ?? resolve(here, "../dist");
  return {
    root: here,
    base: "/",
    publicDir: resolve(here, "public"),
    plugins: [
      react(),
      pagePolicy(contentPolicy(settings)),
      previewPolicy(outDir),
      partPreload(),
    ],
    build: {
      outDir,
      emptyOutDir: true,
      target: "chrome102",
      modulePreload: { polyfill: false },
      rollupOptions: {
        input: {
          main: resolve(here, "index.html"),
          admin: resolve(here, "admin.html"),
          // The main page's first script, a classic one (see partPreloadPlugin.ts).
          [PART_PRELOAD_INPUT]: resolve(here, "core/start/partPreloadEntry.ts"),
          // The DeepFilterNet worklet and its stand-ins live at fixed names under /dfn/, next
          // to the denoiser's own glue, which is never bundled.
          "dfn/dfWorklet": resolve(here, "voice/worklets/dfWorklet.ts"),
          "dfn/polyfills": resolve(here, "voice/worklets/polyfills.ts"),
        },
        external: (id: string) => id === "./df.js" || id === "./polyfills.js",
        output: {
          // External paths count from the output folder; the worklet gets ./df.js and
          // ./polyfills.js, the files beside it under /dfn/.
          paths: (id: string) => "./dfn/" + id.slice(id.lastIndexOf("/") + 1),
          entryFileNames: (chunk: { name: string }) =>
            chunk.name.startsWith("dfn/")
              ? "[name].js"
              : "assets/[name]-[hash].js",
          // No hand-made chunks: the bundler splits what the main page and the console share
          // from what each loads later, so the login screen fetches only the login screen.
        },
      },
    },
    test: {
      environment: "jsdom",
      include: [
        "{kit,core,voice,workspace,social,chat,events,console}/**/*.test.{ts,tsx}",
        "contentPolicy.test.ts",
        "partPreloadPlugin.test.ts",
      ],
      setupFiles: [resolve(here, "vitest.setup.ts")],
      // Rendering tests in jsdom take seconds on a busy machine; the limit guards against
      // hangs, not speed.
      testTimeout: 20_000,
    },
  };
});
