import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeFetch, json, type Answer } from "./fakeFetch";
import { checkHealth } from "./health";

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe("checkHealth", () => {
  it.each<[string, Answer, boolean]>([
    ["status ok", json({ status: "ok" }), true],
    ["another status", json({ status: "degraded" }), false],
    ["an error status", json({ status: "ok" }, 503), false],
    ["a body that is not JSON", new Response("ok"), false],
    ["a network failure", new TypeError("Failed to fetch"), false],
  ])("%s", async (_, answer, healthy) => {
    const { sent, fetchMock } = installFakeFetch(answer);
    await expect(checkHealth("https://a.test")).resolves.toBe(healthy);
    expect(sent[0].url).toBe("https://a.test/api/health");
    expect(sent[0].headers).toEqual({});
    expect(fetchMock.mock.calls[0][1]).toMatchObject({ cache: "no-store" });
  });

  it("gives up after the timeout", async () => {
    vi.useFakeTimers();
    vi.stubGlobal(
      "fetch",
      vi.fn(
        (_: string, init: RequestInit) =>
          new Promise((_resolve, reject) =>
            init.signal?.addEventListener("abort", () =>
              reject(new Error("aborted")),
            ),
          ),
      ),
    );
    const result = checkHealth("https://a.test", 2000);
    await vi.advanceTimersByTimeAsync(2000);
    await expect(result).resolves.toBe(false);
  });
});
