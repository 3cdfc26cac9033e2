import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../api/apiError";
import type { Channel } from "../records/communities";
import { enterQueuedChannel } from "./queueEntry";
import { shownToasts as shown } from "./toastSpy";

vi.mock("../../kit", async (original) =>
  (await import("./toastSpy")).kitWithToastSpy(await original()),
);

const ref = { id: "v1", community_id: "c1", name: "На двоих" };

afterEach(() => {
  shown.length = 0;
});

describe("taking a place the queue got", () => {
  it.each([
    ["joins a channel that is still there, saying nothing", ref as Channel, []],
    [
      "tells that a channel deleted meanwhile is gone",
      null,
      ["Канала «На двоих» больше нет"],
    ],
  ])("%s", async (_, found, toasts) => {
    const joinByRef = vi.fn(async () => found);
    const reportError = vi.fn();
    await enterQueuedChannel(ref, joinByRef, reportError);
    expect(joinByRef).toHaveBeenCalledWith(ref);
    expect(shown.map((t) => t.text)).toEqual(toasts);
    expect(reportError).not.toHaveBeenCalled();
  });

  it("hands a failed fetch to the error banner", async () => {
    const failure = new ApiError("Сервер недоступен", 503);
    const reportError = vi.fn();
    await enterQueuedChannel(ref, () => Promise.reject(failure), reportError);
    expect(reportError).toHaveBeenCalledWith(failure);
    expect(shown).toEqual([]);
  });
});
