import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import { useKnownHandle } from "./useKnownHandle";

function setUp(answer: (handle: string) => Promise<unknown>) {
  const profileByHandle = vi.fn(answer);
  const api = { profileByHandle } as unknown as ApiClient;
  const hook = renderHook(() => useKnownHandle(api));
  // Asks, lets the lookup start and settle, and asks again.
  const ask = async (handle: string) => {
    let first = false;
    await act(async () => {
      first = hook.result.current(handle);
      await Promise.resolve();
    });
    await act(async () => {});
    return { first, then: hook.result.current(handle) };
  };
  return { ask, profileByHandle };
}

describe("useKnownHandle", () => {
  it.each([
    ["a found person", () => Promise.resolve({}), true],
    [
      "a missing handle (404)",
      () => Promise.reject(new ApiError("нет", 404)),
      false,
    ],
    ["a failed lookup", () => Promise.reject(new ApiError("упал", 500)), false],
  ])("%s: answers %s and never asks twice", async (_, answer, known) => {
    const { ask, profileByHandle } = setUp(answer);
    expect(await ask("anna")).toEqual({ first: false, then: known });
    await ask("anna");
    await ask("anna");
    expect(profileByHandle).toHaveBeenCalledTimes(1);
  });

  it("never asks about a handle of one character", async () => {
    const { ask, profileByHandle } = setUp(() => Promise.resolve({}));
    expect(await ask("a")).toEqual({ first: false, then: false });
    expect(profileByHandle).not.toHaveBeenCalled();
  });
});
