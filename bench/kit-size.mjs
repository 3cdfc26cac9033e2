#!/usr/bin/env node
// How much the login page and the signed-in page download, and how much of what the main
// page ships belongs to the UI kit.
//
// Builds web/ once more into a temporary folder with source maps (dist/ is left alone),
// then attributes every byte of the main page's minified scripts to the source file it
// came from. The kit's style sheets are minified one by one with the same engine and
// target as the build. Figures are sizes and shares of the same build, so they compare
// across machines; gzip is level 9.
//
// Usage: node bench/kit-size.mjs [--json]

import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const web = resolve(here, "../web");
const kit = join(web, "kit");
const require = createRequire(join(web, "package.json"));
const { build } = await import(require.resolve("vite"));
const { transform } = require("lightningcss");

const gz = (bytes) => gzipSync(bytes, { level: 9 }).length;
const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
const pct = (part, whole) =>
  whole ? `${((100 * part) / whole).toFixed(1)}%` : "–";

// Base64 VLQ of source maps: every segment starts with the generated column, then the
// source index as a delta; only those two fields matter here.
const B64 = Object.fromEntries(
  [..."ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"].map(
    (c, i) => [c, i],
  ),
);
function decodeSegment(text) {
  const values = [];
  let value = 0;
  let shift = 0;
  for (const char of text) {
    const digit = B64[char];
    value += (digit & 31) << shift;
    if (digit & 32) shift += 5;
    else {
      values.push(value & 1 ? -(value >>> 1) : value >>> 1);
      value = 0;
      shift = 0;
    }
  }
  return values;
}

// Splits a minified chunk into byte runs, each credited to the source that produced it;
// code no mapping covers (the bundler's own glue) counts as "other".
function attribute(code, map, isKit) {
  const kitParts = [];
  let kitBytes = 0;
  const lines = code.split("\n");
  let source = -1;
  map.mappings.split(";").forEach((line, lineNo) => {
    const text = lines[lineNo] ?? "";
    let column = 0;
    let owner = null;
    let from = 0;
    const flush = (to) => {
      if (owner && to > from) {
        const piece = text.slice(from, to);
        kitParts.push(piece);
        kitBytes += Buffer.byteLength(piece);
      }
    };
    for (const segment of line.split(",")) {
      if (!segment) continue;
      const fields = decodeSegment(segment);
      column += fields[0];
      if (fields.length > 1) source += fields[1];
      flush(column);
      from = column;
      owner = fields.length > 1 && isKit(map.sources[source] ?? "");
    }
    flush(text.length);
  });
  return { kitBytes, kitText: kitParts.join("") };
}

// Targets in kB of gzip (1000 bytes, as the build reports sizes).
const LOGIN_TARGET_KB = 150;
const SIGNED_IN_TARGET_KB = 350;
const kB = (n) => `${(n / 1000).toFixed(1)} kB`;

// The scripts a page downloads: an entry of the build manifest and every chunk it imports
// statically, each file once.
function staticClosure(manifest, key, files = new Set()) {
  const entry = manifest[key];
  if (!entry || files.has(entry.file)) return files;
  files.add(entry.file);
  for (const imported of entry.imports ?? [])
    staticClosure(manifest, imported, files);
  return files;
}

// The login page is index.html with what it preloads; the signed-in page adds the part
// downloaded after sign-in; the first voice join adds the media library.
function pageWeights(out) {
  const manifest = JSON.parse(
    readFileSync(join(out, ".vite/manifest.json"), "utf8"),
  );
  const keyOf = (tail) => {
    const key = Object.keys(manifest).find((k) => k.endsWith(tail));
    if (!key) throw new Error(`no chunk for ${tail} in the build`);
    return key;
  };
  const gzipOf = (files) =>
    [...files].reduce((sum, f) => sum + gz(readFileSync(join(out, f))), 0);
  const login = staticClosure(manifest, "index.html");
  const signedIn = staticClosure(
    manifest,
    keyOf("core/signedInPart.ts"),
    new Set(login),
  );
  const voice = staticClosure(
    manifest,
    keyOf("voice/room/livekitRoom.ts"),
    new Set(signedIn),
  );
  return {
    login: { files: login.size, gzip: gzipOf(login) },
    signedIn: { files: signedIn.size, gzip: gzipOf(signedIn) },
    voice: {
      files: voice.size - signedIn.size,
      gzip: gzipOf(voice) - gzipOf(signedIn),
    },
  };
}

const verdict = (bytes, targetKb) =>
  `target <= ${targetKb} kB  ${bytes <= targetKb * 1000 ? "met" : "missed"}`;

const out = mkdtempSync(join(tmpdir(), "pelk-kit-size-"));
try {
  await build({
    configFile: join(web, "vite.config.ts"),
    logLevel: "silent",
    build: { outDir: out, emptyOutDir: true, sourcemap: true, manifest: true },
  });
  const weights = pageWeights(out);

  // The main page's scripts: the entry and every chunk it imports.
  const html = readFileSync(join(out, "index.html"), "utf8");
  const scripts = new Set(
    [...html.matchAll(/(?:src|href)="\/(assets\/[^"]+\.js)"/g)].map(
      (m) => m[1],
    ),
  );
  const styles = [...html.matchAll(/href="\/(assets\/[^"]+\.css)"/g)].map(
    (m) => m[1],
  );
  const mapDir = (file) => dirname(join(out, file));
  const isKitSource = (file) => (source) =>
    resolve(mapDir(file), source).startsWith(kit + "/");

  let jsBytes = 0;
  let jsGzip = 0;
  let kitJs = 0;
  let kitJsText = "";
  for (const file of scripts) {
    const code = readFileSync(join(out, file), "utf8");
    const map = JSON.parse(readFileSync(join(out, `${file}.map`), "utf8"));
    jsBytes += Buffer.byteLength(code);
    jsGzip += gz(Buffer.from(code));
    const { kitBytes, kitText } = attribute(
      code.replace(/\n\/\/# sourceMappingURL=.*$/, ""),
      map,
      isKitSource(file),
    );
    kitJs += kitBytes;
    kitJsText += kitText;
  }
  const kitJsGzip = kitJsText ? gz(Buffer.from(kitJsText)) : 0;

  let cssBytes = 0;
  let cssGzip = 0;
  for (const file of styles) {
    const css = readFileSync(join(out, file));
    cssBytes += css.length;
    cssGzip += gz(css);
  }
  const kitCssFiles = readdirSync(join(kit, "css")).filter((f) =>
    f.endsWith(".css"),
  );
  const kitCss = Buffer.concat(
    kitCssFiles.map(
      (f) =>
        transform({
          filename: f,
          code: readFileSync(join(kit, "css", f)),
          minify: true,
          targets: { chrome: 102 << 16 },
        }).code,
    ),
  );
  const fonts = readdirSync(join(out, "assets")).filter((f) =>
    /\.woff2?$/.test(f),
  );
  const fontBytes = fonts.reduce(
    (sum, f) => sum + readFileSync(join(out, "assets", f)).length,
    0,
  );

  const figures = {
    pages: weights,
    mainJs: { bytes: jsBytes, gzip: jsGzip },
    kitJs: {
      bytes: kitJs,
      gzip: kitJsGzip,
      share: jsBytes ? kitJs / jsBytes : 0,
    },
    mainCss: { bytes: cssBytes, gzip: cssGzip },
    kitCss: {
      bytes: kitCss.length,
      gzip: gz(kitCss),
      share: cssBytes ? kitCss.length / cssBytes : 0,
    },
    fonts: { files: fonts.length, bytes: fontBytes },
  };
  if (process.argv.includes("--json")) {
    console.log(JSON.stringify(figures, null, 2));
  } else {
    console.log(
      `main page scripts   ${kb(jsBytes)} min, ${kb(jsGzip)} gzip (${[...scripts].map((s) => relative("assets", s)).join(", ")})`,
    );
    console.log(
      `  of which UI kit   ${kb(kitJs)} min (${pct(kitJs, jsBytes)}), ${kb(kitJsGzip)} gzip on its own`,
    );
    console.log(`main page styles    ${kb(cssBytes)} min, ${kb(cssGzip)} gzip`);
    console.log(
      `  UI kit sheets     ${kb(kitCss.length)} min (${pct(kitCss.length, cssBytes)}), ${kb(gz(kitCss))} gzip; the rest is @font-face rules`,
    );
    console.log(`font files          ${fonts.length}, ${kb(fontBytes)}`);
    console.log(
      `login page scripts  ${kB(weights.login.gzip)} gzip in ${weights.login.files} scripts  ${verdict(weights.login.gzip, LOGIN_TARGET_KB)}`,
    );
    console.log(
      `signed-in scripts   ${kB(weights.signedIn.gzip)} gzip in ${weights.signedIn.files} scripts  ${verdict(weights.signedIn.gzip, SIGNED_IN_TARGET_KB)}`,
    );
    console.log(
      `first voice join    ${kB(weights.voice.gzip)} gzip more in ${weights.voice.files} scripts (the media library)`,
    );
  }
} finally {
  rmSync(out, { recursive: true, force: true });
}
