import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../api/apiError";
import type { SignedInVoice } from "./features";
import { shownToasts as shown } from "./toastSpy";
import { useOverlayLink } from "./useOverlayLink";

vi.mock("../../kit", async (original) =>
  (await import("./toastSpy")).kitWithToastSpy(await original()),
);

const bridge = vi.hoisted(() => ({
  setOverlayVisible: vi.fn<(show: boolean) => Promise<void>>(),
}));
vi.mock("../bridge", () => ({
  setOverlayVisible: bridge.setOverlayVisible,
  sendOverlayState: vi.fn(async () => undefined),
  onOverlayAction: vi.fn(async () => () => undefined),
}));

const voice = {
  speaking: { subscribe: () => () => {}, speaking: () => false },
  state: {
    participants: [],
    micEnabled: true,
    deafened: false,
    inputMode: "vad",
    connectionState: "connected",
  },
} as unknown as SignedInVoice;

afterEach(() => {
  shown.length = 0;
  bridge.setOverlayVisible.mockReset();
});

describe("the overlay switch", () => {
  it("opens the overlay once the shell has shown it, without a word", async () => {
    bridge.setOverlayVisible.mockResolvedValue(undefined);
    const { result } = renderHook(() => useOverlayLink(voice));
    act(() => result.current.onToggleOverlay(true));
    await waitFor(() => expect(result.current.overlayOpen).toBe(true));
    expect(bridge.setOverlayVisible).toHaveBeenCalledWith(true);
    expect(shown).toEqual([]);
  });

  it("shows the shell's failure text in an error toast and stays as it was", async () => {
    bridge.setOverlayVisible.mockRejectedValue(
      new ApiError("не удалось создать окно оверлея", 0),
    );
    const { result } = renderHook(() => useOverlayLink(voice));
    act(() => result.current.onToggleOverlay(true));
    await waitFor(() => expect(shown).toHaveLength(1));
    expect(shown[0]).toEqual({
      text: "не удалось создать окно оверлея",
      options: { kind: "error" },
    });
    expect(result.current.overlayOpen).toBe(false);
  });
});
