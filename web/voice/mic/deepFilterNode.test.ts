// @vitest-environment node
import { gunzipSync } from "node:zlib";
import { describe, expect, it, vi } from "vitest";
import {
  awaitDeepFilterStart,
  deepFilterAssetLoader,
  gzipped,
} from "./deepFilterNode";

function fakeNode() {
  return {
    port: { onmessage: null as ((e: { data: unknown }) => void) | null },
    onprocessorerror: null as (() => void) | null,
  };
}

describe("DeepFilterNet start-up", () => {
  it.each([
    {
      name: "an error message",
      act: (n: ReturnType<typeof fakeNode>) =>
        n.port.onmessage!({ data: { type: "error", message: "нет модели" } }),
      text: "DeepFilterNet3: нет модели",
    },
    {
      name: "a processor crash",
      act: (n: ReturnType<typeof fakeNode>) => n.onprocessorerror!(),
      text: "DeepFilterNet3 упал при запуске",
    },
    {
      name: "silence",
      act: () => {},
      text: "DeepFilterNet3 не запустился за 10 с",
    },
  ])("fails on $name", async ({ act, text }) => {
    const node = fakeNode();
    const started = awaitDeepFilterStart(
      node as unknown as AudioWorkletNode,
      () => {},
      20,
    );
    act(node);
    await expect(started).rejects.toThrow(text);
  });

  it("starts on ready and passes every load report on, also later ones", async () => {
    const node = fakeNode();
    const onLoad = vi.fn();
    const started = awaitDeepFilterStart(
      node as unknown as AudioWorkletNode,
      onLoad,
    );
    node.port.onmessage!({ data: { type: "ready", frame: 480 } });
    await started;
    node.port.onmessage!({ data: { type: "load", load: 0.3, underruns: 2 } });
    expect(onLoad).toHaveBeenCalledWith({ load: 0.3, underruns: 2 });
  });
});

describe("DeepFilterNet files", () => {
  it("names the file and status that failed, and tries again next time", async () => {
    const fetcher = vi.fn(async (url: string) =>
      url.endsWith(".wasm")
        ? new Response(null, { status: 404 })
        : new Response(new Uint8Array([0x1f, 0x8b])),
    );
    const load = deepFilterAssetLoader("/dfn/", fetcher);
    await expect(load()).rejects.toThrow(
      "не удалось загрузить df_bg.wasm: 404",
    );
    await expect(load()).rejects.toThrow();
    expect(fetcher).toHaveBeenCalledWith("/dfn/df_bg.wasm");
    expect(fetcher).toHaveBeenCalledTimes(4);
  });

  it("takes a page served in place of a missing file for the missing file", async () => {
    const load = deepFilterAssetLoader(
      "/dfn/",
      async () =>
        new Response("<!doctype html>", {
          headers: { "content-type": "text/html" },
        }),
    );
    await expect(load()).rejects.toThrow(
      /^не удалось загрузить (df_bg\.wasm|DeepFilterNet3_onnx\.model): нет файла$/,
    );
  });

  it.each([
    { name: "as published", bytes: new Uint8Array([0x1f, 0x8b, 8, 0]) },
    { name: "decompressed on the way", bytes: new TextEncoder().encode("tar") },
  ])("hands the model on as gzip ($name)", async ({ bytes }) => {
    const model = await gzipped(bytes);
    expect([model[0], model[1]]).toEqual([0x1f, 0x8b]);
    if (bytes[0] !== 0x1f)
      expect(gunzipSync(model)).toEqual(Buffer.from(bytes));
    else expect(model).toBe(bytes);
  });
});
