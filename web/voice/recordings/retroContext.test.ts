import { afterEach, describe, expect, it, vi } from "vitest";
import { openRetroContext } from "./retroContext";

afterEach(() => vi.unstubAllGlobals());

describe("openRetroContext", () => {
  it("closes its audio context when the buffer's worklet does not load", async () => {
    const close = vi.fn(async () => {});
    vi.stubGlobal(
      "AudioContext",
      class {
        audioWorklet = {
          addModule: () => Promise.reject(new Error("404")),
        };
        close = close;
      },
    );
    await expect(openRetroContext()).rejects.toThrow("404");
    expect(close).toHaveBeenCalledOnce();
  });
});
