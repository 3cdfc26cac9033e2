import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiClient } from "../api/apiClient";
import { installFakeFetch, json } from "../api/fakeFetch";
import {
  adoptEarlyRealtime,
  dropEarlyRealtime,
  earlyRealtime,
  startRealtimeEarly,
} from "./earlyRealtime";
import { fakeSockets } from "./fakeWebSocket";
import { HELD_NEWS_LIMIT } from "./realtimeStore";
import { settle } from "./storeHarness";
import { channel, community, detail, message } from "./testRecords";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const text = channel("t1", { kind: "text", position: 1 });
const voice = channel("v1", { position: 0 });

function earlyStart() {
  const sent = installFakeFetch((request) => {
    const path = new URL(request.url).pathname;
    if (path === "/api/communities") return json([community("c1")]);
    if (path === "/api/communities/c1")
      return json(detail({ channels: [voice, text] }));
    if (path === "/api/channels/t1/messages")
      return json([message("m1", { channel_id: "t1" })]);
    return json([]);
  }).sent;
  const sockets = fakeSockets();
  const api = new ApiClient("http://svc.test", "token-1");
  const onAuthLost = vi.fn();
  startRealtimeEarly(api, {
    userId: "me",
    onAuthLost,
    createSocket: sockets.create,
    random: () => 0,
    storage: { getItem: () => null, setItem: () => {} },
  });
  const store = earlyRealtime(api, "me")!;
  return { api, store, sockets, sent, onAuthLost };
}

const voiceJoined = {
  type: "voice.joined",
  data: { community_id: "c1", channel_id: "v1", user_id: "u2", name: "Борис" },
};
const moved = {
  type: "voice.move",
  data: { community_id: "c1", channel_id: "v1", channel_name: "Общий" },
};

describe("the realtime store started with the account", () => {
  it("announces the view, loads the detail and the open channel before the root takes it", async () => {
    const { api, store, sockets } = earlyStart();
    expect(earlyRealtime(api, "someone else")).toBeNull();
    sockets.last().open();
    await settle();
    sockets.last().push({ type: "view", data: { community_id: "c1" } });
    await settle();
    expect(store.view.detail?.community.id).toBe("c1");
    expect(store.view.textChannelId).toBe("t1");
    expect(store.view.messages.t1?.items.map((m) => m.id)).toEqual(["m1"]);
    expect(sockets.last().sent.slice(-2)).toEqual(["view c1 -", "view c1 t1"]);
    adoptEarlyRealtime(store);
    expect(earlyRealtime(api, "me")).toBeNull();
    store.stop();
  });

  it("applies events at once but tells the page's features only once it listens, in order", async () => {
    const { store, sockets } = earlyStart();
    const onVoiceAction = vi.fn();
    const seen: string[] = [];
    sockets.last().open();
    await settle();
    sockets.last().push({ type: "view", data: { community_id: "c1" } });
    await settle();
    sockets.last().push(voiceJoined);
    sockets.last().push(moved);
    // The store's own state follows the service meanwhile.
    const occupants = store.view.detail?.channels.find((c) => c.id === "v1");
    expect(occupants?.voice.map((o) => o.user_id)).toEqual(["u2"]);

    // What the root does: its handler, then its effects subscribe and release.
    store.deps = { ...store.deps, onVoiceAction };
    store.subscribe((event) => seen.push(event.type));
    adoptEarlyRealtime(store);
    store.start();
    store.releaseNews();
    // Another subscriber of the same commit still hears everything.
    const later: string[] = [];
    store.subscribe((event) => later.push(event.type));
    expect(seen).toEqual([]);
    await settle();
    const expected = ["connected", "view", "voice.joined", "voice.move"];
    expect(seen).toEqual(expected);
    expect(later).toEqual(expected);
    expect(onVoiceAction).toHaveBeenCalledTimes(1);
    expect(onVoiceAction.mock.calls[0][0]).toMatchObject({
      action: "move",
      channelName: "Общий",
    });

    // After the release news goes straight through.
    sockets.last().push(voiceJoined);
    expect(seen.at(-1)).toBe("voice.joined");
    store.stop();
  });

  it("holds a bounded amount of news for a page that never listens", async () => {
    const { store, sockets } = earlyStart();
    const seen: string[] = [];
    store.subscribe((event) => seen.push(event.type));
    sockets.last().open();
    for (let i = 0; i < HELD_NEWS_LIMIT + 50; i += 1)
      sockets.last().push({ type: "typing", data: { channel_id: "t1" } });
    store.releaseNews();
    await settle();
    expect(seen).toHaveLength(HELD_NEWS_LIMIT);
    store.stop();
  });

  it("a start that throws leaves no early store, so the root makes its own", () => {
    installFakeFetch(json([]));
    const api = new ApiClient("http://svc.test", "token-1");
    startRealtimeEarly(api, {
      userId: "me",
      onAuthLost: vi.fn(),
      createSocket: () => {
        throw new SyntaxError("bad address");
      },
    });
    expect(earlyRealtime(api, "me")).toBeNull();
  });

  it("dropping it before the root took it closes the socket; a refused socket signs out", async () => {
    const first = earlyStart();
    first.sockets.last().open();
    dropEarlyRealtime(first.api);
    expect(first.sockets.last().closedByClient).toBe(true);
    expect(earlyRealtime(first.api, "me")).toBeNull();

    const second = earlyStart();
    second.sockets.last().serverClose(4401);
    expect(second.onAuthLost).toHaveBeenCalledTimes(1);
    dropEarlyRealtime(second.api);
  });
});
