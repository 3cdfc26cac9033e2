import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { OverlayAction, OverlayReady } from "../../core/bridge";
import { useOverlayReady } from "./useOverlayReady";

const bridge = vi.hoisted(() => ({
  sent: [] as unknown[],
  action: null as ((action: OverlayAction) => void) | null,
}));

vi.mock("../../core/bridge", async (original) => ({
  ...(await original<typeof import("../../core/bridge")>()),
  sendOverlayReady: async (payload: unknown) => void bridge.sent.push(payload),
  onOverlayAction: async (fn: (action: OverlayAction) => void) => {
    bridge.action = fn;
    return () => {};
  },
}));

const marks = (mark: "ready" | "pending"): OverlayReady => ({
  ask: null,
  marks: { me: mark },
});

describe("useOverlayReady", () => {
  it("sends on opening and on change only, again when asked, and takes the answers", async () => {
    const answer = vi.fn();
    const hook = renderHook(
      ({ payload, open }) => useOverlayReady(payload, open, answer),
      { initialProps: { payload: marks("pending"), open: false } },
    );
    expect(bridge.sent).toEqual([]);
    hook.rerender({ payload: marks("pending"), open: true });
    hook.rerender({ payload: marks("pending"), open: true });
    hook.rerender({ payload: marks("ready"), open: true });
    expect(bridge.sent).toEqual([marks("pending"), marks("ready")]);

    await act(async () => {});
    bridge.action!("ready");
    bridge.action!("readyYes");
    bridge.action!("readyNo");
    bridge.action!("toggleMic");
    expect(bridge.sent).toHaveLength(3);
    expect(answer.mock.calls).toEqual([[true], [false]]);

    // Closed and opened again: the current state goes out once more.
    hook.rerender({ payload: marks("ready"), open: false });
    hook.rerender({ payload: marks("ready"), open: true });
    expect(bridge.sent).toHaveLength(4);
  });
});
