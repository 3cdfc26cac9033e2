import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Subscriber } from "../../core/realtime";
import {
  channel,
  community,
  detail,
  member,
} from "../../core/realtime/testRecords";
import type { Event } from "../../core/records/events";
import type { EventsApi } from "../store/eventsApi";
import { shownToasts } from "../../core/signedIn/toastSpy";
import { eventRecord } from "../testing/eventRecord";
import { useEventsController } from "./useEventsController";

vi.mock("../../kit", async (original) =>
  (await import("../../core/signedIn/toastSpy")).kitWithToastSpy(
    await original(),
  ),
);

vi.mock("../../core/bridge", () => ({
  requestAttention: vi.fn(async () => {}),
  showNotification: vi.fn(async () => {}),
}));

afterEach(() => vi.useRealTimers());

function setup(loaded: Event[], hidden = false, mine: Event[] = []) {
  const subscribers = new Set<Subscriber>();
  const api = {
    communityEvents: vi.fn(async () => loaded),
    myEvents: vi.fn(async () => mine),
    calls: vi.fn(async () => []),
    startReadyCheck: vi.fn(async () => ({})),
  } as unknown as EventsApi;
  const d = detail({
    community: community("c1", { owner_id: "me" }),
    channels: [channel("v1")],
    members: [member("me")],
  });
  const join = vi.fn();
  const hook = renderHook(() =>
    useEventsController({
      api,
      me: { id: "me", status: "online" },
      d,
      communities: [],
      messages: null,
      subscribe: (fn) => {
        subscribers.add(fn);
        return () => subscribers.delete(fn);
      },
      textChannel: null,
      voiceChannelId: "v1",
      hereIds: () => [],
      join,
      openSchedule: vi.fn(),
      hidden: () => hidden,
    }),
  );
  const push = (type: string, data: Record<string, unknown>) =>
    act(() => {
      for (const fn of subscribers) fn({ type, data });
    });
  return { hook, api, push, join };
}

describe("events controller", () => {
  it("starts the organiser's ready check once per page, however often the event is live", async () => {
    const live = eventRecord({
      state: "live",
      ready: true,
      created_by: "me",
      channel_id: "v1",
    });
    const { api, push } = setup([live]);
    await waitFor(() =>
      expect(api.startReadyCheck).toHaveBeenCalledWith("v1", 30),
    );
    push("event.updated", { event: { ...live, name: "Снова" } });
    push("event.updated", { event: { ...live } });
    expect(api.startReadyCheck).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["within 10 minutes opens the event", 9, "ev1"],
    ["after 10 minutes does nothing", 11, null],
  ])("focus after a notice shown while away %s", async (_, minutes, opened) => {
    const event = eventRecord({
      starts_at: new Date(Date.now() + 25 * 60_000).toISOString(),
    });
    const { hook, push } = setup([], true);
    push("event.remind", { event, kind: "30", channel_id: "v1" });
    await waitFor(() => expect(hook.result.current.schedule.mine).toEqual([]));
    await act(async () => {});
    vi.useFakeTimers({ now: Date.now() + minutes * 60_000, toFake: ["Date"] });
    act(() => void window.dispatchEvent(new Event("focus")));
    expect(hook.result.current.details).toBe(opened);
  });

  it.each([
    [
      "this community's channel joins the loaded channel",
      eventRecord({ id: "here", channel_id: "v1" }),
      { id: "v1", community_id: "c1" },
      [],
    ],
    [
      "another community's event joins its channel by reference",
      eventRecord({
        id: "far",
        community_id: "c2",
        channel_id: "v9",
        answers: [],
      }),
      { id: "v9", community_id: "c2" },
      [],
    ],
    [
      "a channel gone from this community is an error",
      eventRecord({ id: "gone", channel_id: "v5" }),
      null,
      ["Канала мероприятия больше нет"],
    ],
  ])("joining an event: %s", async (_, event, joined, errors) => {
    const { hook, join } = setup([event], false, [event]);
    await waitFor(() =>
      expect(hook.result.current.schedule.get(event.id)).not.toBeNull(),
    );
    shownToasts.length = 0;
    act(() => hook.result.current.joinEvent(event));
    if (joined) expect(join.mock.calls[0][0]).toMatchObject(joined);
    else expect(join).not.toHaveBeenCalled();
    expect(shownToasts.map((t) => t.text)).toEqual(errors);
  });
});
