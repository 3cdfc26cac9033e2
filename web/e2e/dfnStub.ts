import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";

// DeepFilterNet 3 itself is not shipped. For the browser tests the page's /dfn/ folder gets
// the built worklet and stand-ins, a stub glue that passes frames through unchanged, an empty
// WebAssembly module and a model archive made here.

const built = resolve(
  process.env.PELK_WEB_OUT ?? resolve(import.meta.dirname, "../../dist"),
  "dfn",
);

/** Passes frames through; refuses a model that is not gzip, as the real glue would. */
const STUB_GLUE = `
export function initSync(module) {
  if (!(module instanceof WebAssembly.Module)) throw new Error("нет модуля");
  // What the real glue does as it loads; the worklet scope needs the stand-ins for it.
  new TextDecoder("utf-8", { ignoreBOM: true, fatal: true }).decode();
  crypto.getRandomValues(new Uint8Array(8));
}
export function df_create(model, attenLimDb) {
  if (model[0] !== 0x1f || model[1] !== 0x8b) throw new Error("модель не в gzip");
  if (attenLimDb !== 100) throw new Error("предел " + attenLimDb);
  return 1;
}
export function df_get_frame_length() { return 480; }
export function df_process_frame(state, frame) { return frame.slice(); }
`;

const EMPTY_WASM = Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]);

/** A tar with one file, gzip-compressed like the published model, or as a server may hand it out. */
function modelArchive(decompressedOnTheWay: boolean) {
  const tar = Buffer.alloc(1024);
  tar.write("DeepFilterNet3/config.ini", 0);
  return decompressedOnTheWay ? tar : gzipSync(tar);
}

/**
 * Serves a /dfn/ folder on loopback. The worklet's module requests do not pass the page's
 * request routing, so the files come from a real server; `shipped` serves what the product
 * ships (no glue, no WebAssembly, no model).
 */
export async function deepFilterFolder({
  decompressedOnTheWay = false,
  shipped = false,
} = {}) {
  const files: Record<string, { body: Buffer | string; type: string }> = {
    "dfWorklet.js": {
      body: readFileSync(resolve(built, "dfWorklet.js")),
      type: "text/javascript",
    },
    "polyfills.js": {
      body: readFileSync(resolve(built, "polyfills.js")),
      type: "text/javascript",
    },
  };
  if (!shipped) {
    files["df.js"] = { body: STUB_GLUE, type: "text/javascript" };
    files["df_bg.wasm"] = { body: EMPTY_WASM, type: "application/wasm" };
    files["DeepFilterNet3_onnx.model"] = {
      body: modelArchive(decompressedOnTheWay),
      type: "application/octet-stream",
    };
  }
  const server = createServer((request, response) => {
    const file = files[new URL(request.url!, "http://x").pathname.slice(1)];
    response.setHeader("Access-Control-Allow-Origin", "*");
    if (!file) return void response.writeHead(404).end();
    response.writeHead(200, { "Content-Type": file.type }).end(file.body);
  });
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  const { port } = server.address() as AddressInfo;
  return {
    base: `http://127.0.0.1:${port}/`,
    close: () => new Promise((done) => server.close(done)),
  };
}
