import { act, renderHook, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { Subscriber } from "../../core/realtime";
import type { Event } from "../../core/records/events";
import { eventRecord, pollRecord, yesAnswers } from "../testing/eventRecord";
import type { EventNotice } from "./eventNotices";
import type { EventsApi } from "./eventsApi";
import { useEvents } from "./useEvents";

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((ok) => (resolve = ok));
  return { promise, resolve };
}

function setup(
  fakes: Partial<EventsApi> = {},
  community: string | null = "c1",
) {
  const subscribers = new Set<Subscriber>();
  const notices: EventNotice[] = [];
  const api = {
    communityEvents: vi.fn(async () => [] as Event[]),
    myEvents: vi.fn(async () => [] as Event[]),
    event: vi.fn(),
    ...fakes,
  } as unknown as EventsApi;
  const hook = renderHook(
    ({ communityId }) =>
      useEvents({
        api,
        subscribe: (fn) => {
          subscribers.add(fn);
          return () => subscribers.delete(fn);
        },
        communityId,
        meId: "me",
        messages: null,
        onNotice: (n) => notices.push(n),
      }),
    { initialProps: { communityId: community } },
  );
  const push = (type: string, data: Record<string, unknown>) =>
    act(() => {
      for (const fn of subscribers) fn({ type, data });
    });
  return { hook, api, push, notices, subscribers };
}

describe("loading", () => {
  it("a switch empties the schedule at once and an answer for the old community is dropped", async () => {
    const first = deferred<Event[]>();
    const second = deferred<Event[]>();
    const { hook } = setup({
      communityEvents: vi.fn((id: string) =>
        id === "c1" ? first.promise : second.promise,
      ),
      myEvents: vi.fn(async () => [
        eventRecord({ id: "m", answers: yesAnswers("me") }),
      ]),
    });
    await waitFor(() => expect(hook.result.current.mine).toHaveLength(1));
    hook.rerender({ communityId: "c2" });
    expect(hook.result.current.events).toBeNull();
    await act(async () => first.resolve([eventRecord({ id: "old" })]));
    expect(hook.result.current.events).toBeNull();
    await act(async () =>
      second.resolve([eventRecord({ id: "new", community_id: "c2" })]),
    );
    expect(hook.result.current.events?.map((e) => e.id)).toEqual(["new"]);
    expect(hook.result.current.mine.map((e) => e.id)).toEqual(["m"]);
  });

  it("a failed schedule load is reported and leaves the schedule empty", async () => {
    const { hook } = setup({
      communityEvents: vi.fn(async () => Promise.reject(new Error("down"))),
    });
    await waitFor(() => expect(hook.result.current.failed).toBe(true));
    expect(hook.result.current.events).toBeNull();
  });
});

describe("socket updates", () => {
  it("an answers update carrying my yes adds the event to mine; my no takes it out", async () => {
    const listed = eventRecord({ id: "e1" });
    const { hook, push } = setup({
      communityEvents: vi.fn(async () => [listed]),
    });
    await waitFor(() => expect(hook.result.current.events).toHaveLength(1));
    push("event.answers", {
      event_id: "e1",
      answers: yesAnswers("me"),
      held_for: null,
      held_until: null,
    });
    expect(hook.result.current.mine.map((e) => e.id)).toEqual(["e1"]);
    push("event.answers", {
      event_id: "e1",
      answers: [{ ...yesAnswers("me")[0], answer: "no" }],
      held_for: null,
      held_until: null,
    });
    expect(hook.result.current.mine).toEqual([]);
    expect(hook.result.current.get("e1")?.answers[0].answer).toBe("no");
  });

  it("two answer updates before a render both land in mine", async () => {
    const listed = eventRecord({ id: "e1" });
    const { hook, subscribers } = setup({
      communityEvents: vi.fn(async () => [listed]),
    });
    await waitFor(() => expect(hook.result.current.events).toHaveLength(1));
    const [mineYes, hersYes] = yesAnswers("me", "vera");
    act(() => {
      for (const answers of [[mineYes], [hersYes]])
        for (const fn of subscribers)
          fn({
            type: "event.answers",
            data: { event_id: "e1", answers, held_for: null, held_until: null },
          });
    });
    const own = hook.result.current.mine;
    expect(own.map((e) => e.id)).toEqual(["e1"]);
    expect(own[0].answers.map((a) => a.user_id)).toEqual(["me", "vera"]);
    expect(
      hook.result.current.get("e1")?.answers.map((a) => a.user_id),
    ).toEqual(["me", "vera"]);
  });

  it.each([
    ["past", { state: "past" as const }],
    ["cancelled", { state: "off" as const }],
  ])("an event that became %s leaves mine", async (_, change) => {
    const own = eventRecord({ id: "e1", answers: yesAnswers("me") });
    const { hook, push } = setup({ myEvents: vi.fn(async () => [own]) });
    await waitFor(() => expect(hook.result.current.mine).toHaveLength(1));
    push("event.updated", { event: { ...own, ...change } });
    expect(hook.result.current.mine).toEqual([]);
  });

  it("a broadcast poll keeps my own marks; the answer of my vote replaces the whole poll", async () => {
    const voted = pollRecord({ mine: ["o1"], voters: 1 });
    const { hook, push } = setup({ votePoll: vi.fn(async () => voted) });
    await act(() => hook.result.current.vote("p1", "o1", true));
    push("poll.updated", { poll: pollRecord({ voters: 2 }) });
    expect(hook.result.current.poll("p1")).toMatchObject({
      mine: ["o1"],
      voters: 2,
    });
    expect(hook.result.current.poll("")).toBeNull();
  });

  it("a partial seat notice for an unknown event is fetched whole before it is raised", async () => {
    const whole = eventRecord({
      id: "far",
      cap: 3,
      answers: yesAnswers("x", "me"),
    });
    const { push, notices, api } = setup({ event: vi.fn(async () => whole) });
    push("event.seat", { event: { ...whole, answers: [], partial: true } });
    await waitFor(() => expect(notices).toHaveLength(1));
    expect(api.event).toHaveBeenCalledWith("far");
    expect(notices[0]).toMatchObject({ kind: "seat", event: whole });
  });

  it("a partial notice for a known event takes the known answers", async () => {
    const known = eventRecord({ id: "e1", answers: yesAnswers("me") });
    const { hook, push, notices, api } = setup({
      communityEvents: vi.fn(async () => [known]),
    });
    await waitFor(() => expect(hook.result.current.events).toHaveLength(1));
    push("event.remind", {
      event: { ...known, name: "Новое", answers: [], partial: true },
      kind: "30",
      channel_id: "v1",
    });
    await waitFor(() => expect(notices).toHaveLength(1));
    expect(api.event).not.toHaveBeenCalled();
    expect(notices[0]).toMatchObject({
      kind: "remind",
      remind: "30",
      channelId: "v1",
    });
    expect(notices[0].event.answers).toEqual(known.answers);
    expect(notices[0].event.partial).toBeUndefined();
  });

  it.each(["__proto__", "constructor", "event.unknown"])(
    "a socket type %s raises nothing",
    async (type) => {
      const { push, notices } = setup();
      push(type, { event: eventRecord() });
      await Promise.resolve();
      expect(notices).toEqual([]);
    },
  );
});
