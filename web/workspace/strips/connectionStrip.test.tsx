import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { connectionWarning } from "./connectionWarning";
import { useConnectionStrip } from "./useConnectionStrip";

const CHAT = "Чат переподключается, голос работает";
const ALL = "Нет связи с сервером, переподключаемся…";
const VOICE = "Голос переподключается…";

describe("connectionWarning", () => {
  it.each<[boolean, boolean, boolean, string | null]>([
    [false, false, false, null],
    [false, true, false, null],
    [true, false, false, ALL],
    [true, true, false, CHAT],
    [true, true, true, ALL],
    [false, true, true, VOICE],
  ])(
    "server down %s, in voice %s, voice reconnecting %s: %s",
    (serverDown, inVoice, voiceReconnecting, expected) => {
      expect(
        connectionWarning({ serverDown, inVoice, voiceReconnecting }),
      ).toBe(expected);
    },
  );
});

let hidden = false;
const setHidden = (value: boolean) =>
  act(() => {
    hidden = value;
    document.dispatchEvent(new Event("visibilitychange"));
  });
const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));

beforeEach(() => {
  vi.useFakeTimers();
  hidden = false;
  vi.spyOn(document, "hidden", "get").mockImplementation(() => hidden);
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

// The user is in voice; the voice link's state is what the test changes.
function strip() {
  return renderHook(
    ({ voiceState }: { voiceState: string }) =>
      useConnectionStrip({
        connected: true,
        communitiesKnown: true,
        inVoice: true,
        voiceState,
      }),
    { initialProps: { voiceState: "connected" } },
  );
}
const text = (hook: ReturnType<typeof strip>) =>
  hook.result.current.view?.text ?? null;

describe("useConnectionStrip", () => {
  it("shows nothing for a problem shorter than 1000 ms", () => {
    const hook = strip();
    hook.rerender({ voiceState: "reconnecting" });
    advance(999);
    expect(text(hook)).toBeNull();
    expect(hook.result.current.linkDown).toBe(false);
    hook.rerender({ voiceState: "connected" });
    advance(5000);
    expect(text(hook)).toBeNull();
  });

  it("warns after 1000 ms, tells the room the link is down, then says the link is back", () => {
    const hook = strip();
    hook.rerender({ voiceState: "signalReconnecting" });
    advance(1000);
    expect(hook.result.current).toEqual({
      view: { tone: "warn", icon: "wait", text: VOICE },
      linkDown: true,
    });
    hook.rerender({ voiceState: "connected" });
    advance(300);
    expect(hook.result.current).toEqual({
      view: { tone: "ok", icon: "check", text: "Связь вернулась" },
      linkDown: false,
    });
    advance(2000);
    expect(text(hook)).toBeNull();
  });

  it("after the window was hidden, waits 8000 ms and shows nothing while still hidden", () => {
    const hook = strip();
    setHidden(true);
    hook.rerender({ voiceState: "reconnecting" });
    advance(20_000);
    expect(text(hook)).toBeNull();
    setHidden(false);
    advance(7999);
    expect(text(hook)).toBeNull();
    advance(1);
    expect(text(hook)).toBe(VOICE);
  });

  it("does not take the chat-only warning for a voice link that is down", () => {
    const { result } = renderHook(() =>
      useConnectionStrip({
        connected: false,
        communitiesKnown: true,
        inVoice: true,
        voiceState: "connected",
      }),
    );
    advance(1000);
    expect(result.current.view?.text).toBe(CHAT);
    expect(result.current.linkDown).toBe(false);
  });

  it("says nothing about the server before the community list is known", () => {
    const { result } = renderHook(() =>
      useConnectionStrip({
        connected: false,
        communitiesKnown: false,
        inVoice: false,
        voiceState: "disconnected",
      }),
    );
    advance(5000);
    expect(result.current.view).toBeNull();
  });
});
