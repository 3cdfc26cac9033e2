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

function setup(meId = "me", loaded: Call[] = []) {
  const subscribers = new Set<Subscriber>();
  const cue = vi.fn();
  const api = {
    calls: vi.fn(async () => loaded),
    joinCall: vi.fn(),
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
  return { hook, push, cue };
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
    await waitFor(() => expect(hook.result.current).toBeTruthy());
    await act(async () => {});
    push(call ?? known);
    expect(titles()).toEqual([]);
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
