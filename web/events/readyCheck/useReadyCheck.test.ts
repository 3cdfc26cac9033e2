import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api/apiError";
import type { Subscriber } from "../../core/realtime";
import { shownToasts } from "../../core/signedIn/toastSpy";
import type { ReadyCheck } from "./readyCheckRecord";
import { loadReadySeconds } from "./readySeconds";
import { readyCheckOf, SERVICE_START } from "./testReadyCheck";
import { useReadyCheck, type ReadyCheckApi } from "./useReadyCheck";

vi.mock("../../kit", async (original) =>
  (await import("../../core/signedIn/toastSpy")).kitWithToastSpy(
    await original(),
  ),
);

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((ok, no) => {
    resolve = ok;
    reject = no;
  });
  return { promise, resolve, reject };
}

function setup(channelId: string | null = "voice-1") {
  const subscribers = new Set<Subscriber>();
  const api = {
    startReadyCheck: vi.fn(),
    againReadyCheck: vi.fn(),
    cancelReadyCheck: vi.fn(),
    answerReadyCheck: vi.fn(),
  } satisfies ReadyCheckApi;
  const deps = { now: () => Date.now(), cue: vi.fn(), attention: vi.fn() };
  const hook = renderHook(
    ({ channel }) =>
      useReadyCheck(
        api,
        (fn) => {
          subscribers.add(fn);
          return () => subscribers.delete(fn);
        },
        channel,
        "me",
        deps,
      ),
    { initialProps: { channel: channelId } },
  );
  const push = (check: ReadyCheck) =>
    act(() => {
      for (const fn of subscribers)
        fn({ type: "ready.check", data: { ...check } });
    });
  const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));
  return { api, deps, hook, push, advance };
}

beforeEach(() => {
  // The page's clock is 3 minutes behind the service's.
  vi.useFakeTimers({ now: SERVICE_START - 3 * 60_000 });
  shownToasts.length = 0;
});
afterEach(() => vi.useRealTimers());

describe("useReadyCheck", () => {
  it("counts down from the socket's copy and turns late and red on time", async () => {
    const { hook, push, advance, deps } = setup();
    await push(readyCheckOf());
    expect(hook.result.current.view).toMatchObject({
      status: "run",
      secondsLeft: 30,
    });
    expect(deps.cue).toHaveBeenCalledWith("ready");
    expect(deps.attention).toHaveBeenCalledTimes(1);

    await advance(20_000);
    expect(hook.result.current.view).toMatchObject({ late: true, red: false });
    await advance(5_000);
    expect(hook.result.current.view).toMatchObject({ red: true });
    expect(deps.cue.mock.calls).toEqual([["ready"], ["readyLate"]]);
    await advance(5_000);
    expect(hook.result.current.view).toMatchObject({
      status: "some",
      mine: "no_answer",
    });
  });

  it("takes an all-ready result away after 8 s", async () => {
    const { hook, push, advance } = setup();
    await push(readyCheckOf());
    await advance(4_000);
    await push(
      readyCheckOf({ done: true, states: { me: "ready", vera: "ready" } }),
    );
    expect(hook.result.current.view).toMatchObject({ status: "all", took: 4 });
    await advance(7_000);
    expect(hook.result.current.view).not.toBeNull();
    await advance(1_000);
    expect(hook.result.current.view).toBeNull();
  });

  it("sends one answer for repeated presses, and none that changes nothing", async () => {
    const { api, hook, push } = setup();
    await push(readyCheckOf());
    const reply = deferred<ReadyCheck>();
    api.answerReadyCheck.mockReturnValue(reply.promise);
    act(() => {
      hook.result.current.answer(true);
      hook.result.current.answer(true);
    });
    expect(api.answerReadyCheck.mock.calls).toEqual([["voice-1", true]]);
    await act(async () =>
      reply.resolve(readyCheckOf({ states: { me: "ready" } })),
    );
    act(() => hook.result.current.answer(true));
    expect(api.answerReadyCheck).toHaveBeenCalledTimes(1);

    // Changing one's mind is an answer.
    api.answerReadyCheck.mockResolvedValue(
      readyCheckOf({ states: { me: "not_ready" } }),
    );
    await act(async () => hook.result.current.answer(false));
    expect(api.answerReadyCheck.mock.calls[1]).toEqual(["voice-1", false]);
    expect(hook.result.current.view!.mine).toBe("not_ready");
  });

  it.each([
    ["after the end", readyCheckOf({ done: true })],
    ["when the user left", readyCheckOf({ states: { me: "left" } })],
    ["when the user is not asked", readyCheckOf({ states: { me: null } })],
    ["in another channel", readyCheckOf({ channel_id: "voice-2" })],
  ])("sends no answer %s", async (_, check) => {
    const { api, hook, push } = setup();
    await push(check);
    act(() => hook.result.current.answer(true));
    expect(api.answerReadyCheck).not.toHaveBeenCalled();
  });

  it("sends no answer once time is up on the local clock", async () => {
    const { api, hook, push, advance } = setup();
    await push(readyCheckOf());
    await advance(30_000);
    act(() => hook.result.current.answer(true));
    expect(api.answerReadyCheck).not.toHaveBeenCalled();
  });

  it("stores the length, starts, and applies the answer as if from the socket", async () => {
    const { api, hook, deps } = setup();
    api.startReadyCheck.mockResolvedValue(
      readyCheckOf({ by_id: "me", seconds: 60, states: { me: "ready" } }),
    );
    await act(async () => hook.result.current.start(60));
    expect(api.startReadyCheck).toHaveBeenCalledWith("voice-1", 60);
    expect(loadReadySeconds("voice-1")).toBe(60);
    expect(hook.result.current.view).toMatchObject({ byMe: true });
    expect(deps.cue).not.toHaveBeenCalled();
  });

  it.each([
    [
      "start",
      (h: ReturnType<typeof useReadyCheck>) => h.start(30),
      "startReadyCheck",
      "Не получилось начать проверку",
    ],
    [
      "again",
      (h: ReturnType<typeof useReadyCheck>) => h.again(),
      "againReadyCheck",
      "Не получилось спросить ещё раз",
    ],
    [
      "cancel",
      (h: ReturnType<typeof useReadyCheck>) => h.cancel(),
      "cancelReadyCheck",
      "Не получилось отменить",
    ],
  ] as const)(
    "%s failing toasts the service's text or its own",
    async (_, run, call, fallback) => {
      const { api, hook } = setup();
      api[call].mockRejectedValueOnce(new ApiError("Проверка уже идёт", 409));
      api[call].mockRejectedValueOnce(new TypeError("boom"));
      await act(async () => run(hook.result.current));
      await act(async () => run(hook.result.current));
      expect(shownToasts.map((t) => [t.text, t.options.kind])).toEqual([
        ["Проверка уже идёт", "error"],
        [fallback, "error"],
      ]);
    },
  );

  it("does nothing without a voice channel", async () => {
    const { api, hook } = setup(null);
    act(() => {
      hook.result.current.start(30);
      hook.result.current.cancel();
      hook.result.current.again();
    });
    expect(api.startReadyCheck).not.toHaveBeenCalled();
    expect(api.cancelReadyCheck).not.toHaveBeenCalled();
    expect(api.againReadyCheck).not.toHaveBeenCalled();
  });

  it("closes a result until a new check arrives, and ignores unreadable records", async () => {
    const { hook, push } = setup();
    await push(readyCheckOf({ done: true }));
    act(() => hook.result.current.close());
    expect(hook.result.current.view).toBeNull();
    await push({ ...readyCheckOf({ id: "check-2" }), deadline: "later" });
    expect(hook.result.current.view).toBeNull();
    await push(readyCheckOf({ id: "check-2" }));
    expect(hook.result.current.view?.check.id).toBe("check-2");
  });
});
