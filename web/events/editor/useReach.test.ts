import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { EventInvite } from "../../core/records/events";
import { useReach } from "./useReach";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const all: EventInvite = { all: true, roles: [], users: [] };

function deferred() {
  let resolve!: (n: number) => void;
  let reject!: (e: Error) => void;
  const promise = new Promise<number>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

describe("useReach", () => {
  it("asks once the choice settles and drops an answer about an earlier channel", async () => {
    const answers = [deferred(), deferred()];
    const reach = vi.fn((_invite: EventInvite, channel: string) =>
      channel === "v1" ? answers[0].promise : answers[1].promise,
    );
    const { result, rerender } = renderHook(
      ({ channel }) => useReach(reach, all, channel),
      { initialProps: { channel: "v1" } },
    );
    await act(async () => vi.advanceTimersByTime(250));
    rerender({ channel: "v2" });
    await act(async () => vi.advanceTimersByTime(100));
    // Not settled yet: no question about v2 so far.
    expect(reach).toHaveBeenCalledTimes(1);
    await act(async () => vi.advanceTimersByTime(150));
    expect(reach).toHaveBeenLastCalledWith(all, "v2");
    await act(async () => answers[0].resolve(3));
    expect(result.current).toBe(0);
    await act(async () => answers[1].resolve(2));
    expect(result.current).toBe(2);
  });

  it("a failed question counts as nobody blind", async () => {
    const answer = deferred();
    const { result } = renderHook(() =>
      useReach(() => answer.promise, all, "v1"),
    );
    await act(async () => vi.advanceTimersByTime(250));
    await act(async () => answer.reject(new Error("down")));
    expect(result.current).toBe(0);
  });
});
