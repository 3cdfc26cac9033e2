import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../api/apiError";
import type { OverlayState } from "../bridge";
import type { SignedInVoice } from "./features";
import { shownToasts as shown } from "./toastSpy";
import { useOverlayLink } from "./useOverlayLink";

vi.mock("../../kit", async (original) =>
  (await import("./toastSpy")).kitWithToastSpy(await original()),
);

const bridge = vi.hoisted(() => ({
  setOverlayVisible: vi.fn<(show: boolean) => Promise<void>>(),
  sendOverlayState: vi.fn<(state: OverlayState) => Promise<void>>(
    async () => undefined,
  ),
}));
vi.mock("../bridge", () => ({
  setOverlayVisible: bridge.setOverlayVisible,
  sendOverlayState: bridge.sendOverlayState,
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
  bridge.sendOverlayState.mockClear();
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

describe("the overlay's list of the room", () => {
  it("follows a voice starting and stopping to speak, which renders nothing, and sends only what changed", async () => {
    bridge.setOverlayVisible.mockResolvedValue(undefined);
    const speaking = new Set<string>();
    const listeners = new Set<() => void>();
    const person = { name: "Борис", isLocal: false, micEnabled: true };
    const inCall = {
      ...voice,
      speaking: {
        subscribe: (handler: () => void) => {
          listeners.add(handler);
          return () => listeners.delete(handler);
        },
        speaking: (identity: string) => speaking.has(identity),
      },
      state: {
        ...voice.state,
        participants: [{ ...person, identity: "b", isSpeaking: false }],
      },
    } as unknown as SignedInVoice;
    let renders = 0;
    const { result } = renderHook(() => {
      renders += 1;
      return useOverlayLink(inCall);
    });
    act(() => result.current.onToggleOverlay(true));
    await waitFor(() =>
      expect(bridge.sendOverlayState).toHaveBeenCalledTimes(1),
    );
    const rendered = renders;
    const speakingOf = () =>
      bridge.sendOverlayState.mock.lastCall?.[0].members[0].isSpeaking;
    expect(speakingOf()).toBe(false);
    const tell = () => act(() => listeners.forEach((listener) => listener()));
    speaking.add("b");
    tell();
    expect(speakingOf()).toBe(true);
    tell();
    expect(bridge.sendOverlayState).toHaveBeenCalledTimes(2);
    speaking.delete("b");
    tell();
    expect(speakingOf()).toBe(false);
    expect(renders).toBe(rendered);
  });
});
