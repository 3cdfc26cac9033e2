import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { SocketEvent, Subscriber } from "../core/realtime";
import { useTyping } from "./useTyping";

afterEach(() => vi.useRealTimers());

describe("useTyping", () => {
  it("shows a typist until 7 to 8 seconds after the last signal", () => {
    vi.useFakeTimers();
    let emit: Subscriber = () => {};
    const ws = {
      subscribe: (fn: Subscriber) => {
        emit = fn;
        return () => {};
      },
    };
    const { result } = renderHook(() => useTyping(ws));
    const signal: SocketEvent = {
      type: "typing",
      data: { channel_id: "c", user_id: "u", name: "Аня" },
    };
    act(() => emit(signal));
    expect(result.current("ch:c")).toEqual(["Аня"]);
    act(() => vi.advanceTimersByTime(3000));
    act(() => emit(signal));
    act(() => vi.advanceTimersByTime(6900));
    expect(result.current("ch:c")).toEqual(["Аня"]);
    act(() => vi.advanceTimersByTime(1100));
    expect(result.current("ch:c")).toEqual([]);
  });
});
