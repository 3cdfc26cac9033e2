import { act, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Subscriber } from "../../core/realtime";
import type { Call } from "../../core/records/events";
import { shownToasts } from "../../core/signedIn/toastSpy";
import type { EventsApi } from "../store/eventsApi";
import { callRecord } from "../testing/eventRecord";
import { useGatherCalls } from "./useGatherCalls";

vi.mock("../../kit", async (original) =>
  (await import("../../core/signedIn/toastSpy")).kitWithToastSpy(
    await original(),
  ),
);

beforeEach(() => {
  shownToasts.length = 0;
});

function setup(
  meId = "me",
  loaded: Call[] = [],
  answers: Partial<EventsApi> = {},
) {
  const subscribers = new Set<Subscriber>();
  const cue = vi.fn();
  const api = {
    calls: vi.fn(async () => loaded),
    joinCall: vi.fn(),
    ...answers,
  } as unknown as EventsApi;
  const hook = renderHook(() =>
    useGatherCalls({
      api,
      subscribe: (fn) => {
        subscribers.add(fn);
        return () => subscribers.delete(fn);
      },
      communityId: "c1",
      meId,
      dnd: false,
      sound: () => true,
      cue,
    }),
  );
  const push = (call: Call) =>
    act(() => {
      for (const fn of subscribers)
        fn({ type: "call.updated", data: { call } });
    });
  return { hook, push, cue, api };
}

/** A promise settled from outside, for an action still in flight. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

const titles = () => shownToasts.map((t) => t.options.title ?? t.text);

describe("gathering call announcements", () => {
  it("a new call is announced once, with the cue; its next update is not", async () => {
    const { hook, push, cue } = setup();
    await waitFor(() => expect(hook.result.current.open).toEqual([]));
    push(callRecord());
    push(callRecord({ count: 2, need: 3 }));
    expect(titles()).toEqual(["Алиса: Микс"]);
    expect(shownToasts[0].text).toBe("Нужно ещё 4 в «Общий»");
    expect(cue).toHaveBeenCalledTimes(1);
    expect(hook.result.current.open.map((e) => e.call.count)).toEqual([2]);
  });

  it.each([
    ["the organiser's own call", "alice", callRecord()],
    [
      "someone already in the channel",
      "me",
      callRecord({ base: ["alice", "me"] }),
    ],
    ["a call loaded with the community", "me", null],
  ])("%s raises no announcement", async (_, meId, call) => {
    const known = callRecord();
    const { hook, push } = setup(meId, call ? [] : [known]);
    // The community's list has landed (with the known call, when there is one).
    await waitFor(() =>
      expect(hook.result.current.open.map((e) => e.call.id)).toEqual(
        call ? [] : [known.id],
      ),
    );
    push(call ?? known);
    expect(titles()).toEqual([]);
  });

  it("the organiser's own cancel is not told as a call that ran out; running out is", async () => {
    const { hook, push } = setup("alice");
    push(callRecord());
    push(callRecord({ state: "cancelled" }));
    expect(titles()).toEqual([]);
    expect(hook.result.current.open).toEqual([]);
    push(callRecord({ id: "call2" }));
    push(callRecord({ id: "call2", state: "expired" }));
    expect(titles()).toEqual(["Микс: сбор погас"]);
  });

  it.each([
    ["the organiser", "alice", "5 из 5, все «в деле» идут в «Общий»"],
    ["someone who joined", "me", "Переходим в «Общий»"],
  ])("a done call tells %s and its card goes", async (_, meId, text) => {
    const { hook, push } = setup(meId);
    push(callRecord());
    push(
      callRecord({
        state: "done",
        count: 5,
        need: 0,
        joined: ["me", "b", "c", "d"],
      }),
    );
    expect(shownToasts.at(-1)).toMatchObject({
      text,
      options: { title: "Микс: набрали" },
    });
    expect(hook.result.current.open).toEqual([]);
  });
});

describe("gathering call actions", () => {
  it("each call keeps its own busy mark, and a second press on a busy call sends nothing", async () => {
    const first = deferred<Call>();
    const second = deferred<Call>();
    const joinCall = vi
      .fn()
      .mockReturnValueOnce(first.promise)
      .mockReturnValueOnce(second.promise);
    const { hook, push } = setup("me", [], { joinCall });
    push(callRecord({ id: "a" }));
    push(callRecord({ id: "b" }));
    const [a, b] = hook.result.current.open.map((e) => e.call);
    act(() => hook.result.current.act(a, "join"));
    act(() => hook.result.current.act(b, "join"));
    act(() => hook.result.current.act(a, "leave"));
    expect(joinCall.mock.calls).toEqual([
      ["a", true],
      ["b", true],
    ]);
    expect([...hook.result.current.busy].sort()).toEqual(["a", "b"]);
    await act(async () => first.resolve(callRecord({ id: "a", count: 2 })));
    expect([...hook.result.current.busy]).toEqual(["b"]);
    await act(async () => second.resolve(callRecord({ id: "b", count: 2 })));
    expect(hook.result.current.busy.size).toBe(0);
  });
});
