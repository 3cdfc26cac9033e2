import { afterEach, describe, expect, it, vi } from "vitest";
import { probeMediaServer } from "./probeMediaServer";

afterEach(() => vi.unstubAllGlobals());

describe("probeMediaServer", () => {
  it.each([
    ["200 OK", () => new Response("OK", { status: 200 }), true],
    ["204", () => new Response(null, { status: 204 }), true],
    [
      "a proxy's 502",
      () => new Response("Bad Gateway", { status: 502 }),
      false,
    ],
    ["503", () => new Response("", { status: 503 }), false],
    ["404", () => new Response("", { status: 404 }), false],
    [
      "a network error (refused, or CORS)",
      () => {
        throw new TypeError("Failed to fetch");
      },
      false,
    ],
  ])("answers %s as up: %s", async (_name, answer, up) => {
    vi.stubGlobal(
      "fetch",
      vi.fn(async () => answer()),
    );
    expect(await probeMediaServer("ws://media.example")).toBe(up);
  });

  it("asks the server's root over HTTP(S), uncached, as a CORS request", async () => {
    const fetch = vi.fn(async (..._args: unknown[]) => new Response("OK"));
    vi.stubGlobal("fetch", fetch);
    await probeMediaServer("wss://media.example/rtc//");
    await probeMediaServer("ws://127.0.0.1:7880");
    expect(fetch.mock.calls.map(([url]) => url)).toEqual([
      "https://media.example/rtc/",
      "http://127.0.0.1:7880/",
    ]);
    const init = fetch.mock.calls[0][1] as RequestInit;
    expect(init.cache).toBe("no-store");
    expect(init.mode).toBeUndefined();
  });

  it("counts a server that does not answer within the limit as down", async () => {
    vi.stubGlobal(
      "fetch",
      vi.fn(
        (_url: string, init: RequestInit) =>
          new Promise((_, reject) =>
            init.signal?.addEventListener("abort", () =>
              reject(new DOMException("aborted", "AbortError")),
            ),
          ),
      ),
    );
    expect(await probeMediaServer("ws://slow.example", 10)).toBe(false);
  });
});
