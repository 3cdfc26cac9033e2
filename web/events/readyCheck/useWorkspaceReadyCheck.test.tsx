import {
  act,
  cleanup,
  render,
  renderHook,
  screen,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { maskOf } from "../../core/permissions/bits";
import type { RealtimeState, Subscriber } from "../../core/realtime";
import { channel, detail, member } from "../../core/realtime/testRecords";
import type { VoiceEngine } from "../../voice";
import { overlayReadyOf } from "./overlayReady";
import { readyCheckOf, readyViewOf, SERVICE_START } from "./testReadyCheck";
import { useWorkspaceReadyCheck } from "./useWorkspaceReadyCheck";

const VOICE = channel("voice-1", { name: "Общий" });

function setup({
  perms = maskOf("ready_check"),
  stage = 2,
  inRoom = true,
} = {}) {
  const subscribers = new Set<Subscriber>();
  let keyHandler: ((ready: boolean) => void) | null = null;
  const voice = {
    state: { hotkeys: { ready: "F8", notReady: "KeyN" }, participants: [] },
    setReadyKeyHandler: vi.fn((handler) => (keyHandler = handler)),
  } as unknown as VoiceEngine;
  const api = {
    answerReadyCheck: vi.fn(() => new Promise(() => {})),
  } as unknown as ApiClient;
  const ws = {
    subscribe: (fn: Subscriber) => {
      subscribers.add(fn);
      return () => subscribers.delete(fn);
    },
    detail: detail({ members: [member("boss")] }),
  } as unknown as RealtimeState;
  const hook = renderHook(() =>
    useWorkspaceReadyCheck({
      api,
      ws,
      meId: "me",
      voice,
      voiceChannel: VOICE,
      inRoom,
      perms,
      stageCount: stage,
      overlayOpen: false,
    }),
  );
  const push = (check: ReturnType<typeof readyCheckOf>) =>
    act(() => {
      for (const fn of subscribers)
        fn({ type: "ready.check", data: { ...check } });
    });
  return {
    hook,
    push,
    api,
    voice,
    pressKey: (ready: boolean) => keyHandler?.(ready),
  };
}

beforeEach(() => vi.useFakeTimers({ now: SERVICE_START }));
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("the workspace's ready check", () => {
  it("answers the ready keys through the voice engine: twice pressed, sent once", async () => {
    const { push, pressKey, api, voice, hook } = setup();
    await push(readyCheckOf());
    act(() => {
      pressKey(true);
      pressKey(true);
    });
    expect(api.answerReadyCheck).toHaveBeenCalledOnce();
    hook.unmount();
    expect(voice.setReadyKeyHandler).toHaveBeenLastCalledWith(null);
  });

  it.each([
    ["with the right, nothing running", {}, "enabled"],
    ["alone in the channel", { stage: 1 }, "disabled"],
    ["without the right", { perms: 0 }, "absent"],
  ])("offers the start button %s", (_, options, expected) => {
    const { hook } = setup(options);
    render(<>{hook.result.current.start}</>);
    const button = screen.queryByRole("button", { name: "Готовность" });
    if (expected === "absent") expect(button).toBeNull();
    else expect(button!.hasAttribute("disabled")).toBe(expected === "disabled");
  });

  it("hides the start button while a check runs and shows the status card", async () => {
    const { hook, push } = setup();
    await push(readyCheckOf());
    expect(hook.result.current.start).toBeNull();
    expect(hook.result.current.strip).not.toBeNull();
  });

  it.each([
    ["asked, running", readyCheckOf(), true, true],
    [
      "the starter",
      readyCheckOf({ by_id: "me", states: { me: "ready" } }),
      true,
      false,
    ],
    [
      "gone from the check",
      readyCheckOf({ states: { me: "left" } }),
      true,
      false,
    ],
    ["ended, in the room", readyCheckOf({ done: true }), true, false],
    ["ended, elsewhere", readyCheckOf({ done: true }), false, true],
  ])("shows the answer card when %s: %s", async (_, check, inRoom, shown) => {
    const { hook, push } = setup({ inRoom });
    await push(check);
    expect(hook.result.current.answer !== null).toBe(shown);
  });
});

describe("overlayReadyOf", () => {
  const keys = { ready: "F8", notReady: null };

  it("marks everyone and asks the user while the check runs", () => {
    const view = readyViewOf(
      [readyCheckOf({ states: { vera: "not_ready" } })],
      21_000,
    );
    expect(overlayReadyOf(view, true, keys)).toEqual({
      ask: {
        title: "Борис ждёт ваш ответ",
        state: "late",
        secondsLeft: 9,
        lit: 9,
        red: false,
        keys,
      },
      marks: { boss: "ready", me: "pending", vera: "not_ready" },
    });
  });

  it.each([
    ["to the starter", readyViewOf([readyCheckOf()], 0, "boss")],
    ["after the end", readyViewOf([readyCheckOf({ done: true })])],
  ])("does not ask %s", (_, view) => {
    expect(overlayReadyOf(view, true, keys)!.ask).toBeNull();
  });

  it("is null out of voice", () => {
    expect(
      overlayReadyOf(readyViewOf([readyCheckOf()]), false, keys),
    ).toBeNull();
  });
});
