import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getClientOutdated } from "../api/outdated";
import { recentEvents } from "../journal/journal";
import { EVENTS_RECONNECT_DELAYS, backoffDelay } from "./backoff";
import { EventsSocket } from "./eventsSocket";
import { fakeSockets } from "./fakeWebSocket";

function setup(random: () => number = () => 0) {
  const sockets = fakeSockets();
  let base = "http://a.test";
  const recheck = vi.fn(async () => base);
  const server = {
    get base() {
      return base;
    },
    server: { recheck },
    eventsUrl: () => `${base.replace(/^http/, "ws")}/api/ws?token=t&v=0.22.1`,
  };
  const hooks = {
    opened: vi.fn(),
    frame: vi.fn(),
    closed: vi.fn(),
    authLost: vi.fn(),
  };
  const socket = new EventsSocket(server, hooks, sockets.create, random);
  return {
    socket,
    sockets,
    hooks,
    recheck,
    switchTo: (next: string) => (base = next),
  };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("backoffDelay", () => {
  it.each([
    [0, 1000, 3000],
    [1, 3000, 8000],
    [2, 5000, 15000],
    [3, 10000, 30000],
    [9, 10000, 30000],
  ])("attempt %i draws from %i to %i ms", (attempt, from, to) => {
    expect(backoffDelay(attempt, () => 0)).toBe(from);
    expect(backoffDelay(attempt, () => 0.9999999)).toBe(to);
    expect(Number.isInteger(backoffDelay(attempt, () => 0.37))).toBe(true);
  });
  it("has four ranges", () => expect(EVENTS_RECONNECT_DELAYS).toHaveLength(4));
});

describe("the socket's life cycle", () => {
  it("pings every 25 s while open and reports frames", () => {
    const { socket, sockets, hooks } = setup();
    socket.start();
    const ws = sockets.last();
    ws.open();
    expect(hooks.opened).toHaveBeenCalledWith(0);
    vi.advanceTimersByTime(25000 * 2);
    expect(ws.sent).toEqual(["ping", "ping"]);
    ws.push({ type: "x", data: {} });
    expect(hooks.frame).toHaveBeenCalledWith('{"type":"x","data":{}}');
    ws.serverClose(4401);
    vi.advanceTimersByTime(25000);
    expect(ws.sent).toHaveLength(2);
  });

  it("signs out on 4401 and never reconnects", () => {
    const { socket, sockets, hooks } = setup();
    socket.start();
    sockets.last().open();
    sockets.last().serverClose(4401, "unauthorized");
    vi.advanceTimersByTime(60000);
    expect(hooks.authLost).toHaveBeenCalledOnce();
    expect(hooks.closed).toHaveBeenCalledOnce();
    expect(sockets.made).toHaveLength(1);
    expect(recentEvents().at(-1)).toMatchObject({
      kind: "events.close",
      data: { code: 4401, reason: "unauthorized", attempt: 0, stopped: false },
    });
  });

  it("calls the client outdated on 4426 and never reconnects", () => {
    const { socket, sockets, hooks } = setup();
    socket.start();
    sockets.last().serverClose(4426);
    vi.advanceTimersByTime(60000);
    expect(getClientOutdated()).toBe(
      "Эта версия pelk устарела. Обновите приложение.",
    );
    expect(hooks.authLost).not.toHaveBeenCalled();
    expect(sockets.made).toHaveLength(1);
  });

  it("backs off 1000, 3000, 5000, 10000 ms, rechecks the closed base, resets after an open", async () => {
    const { socket, sockets, hooks, recheck, switchTo } = setup();
    socket.start();
    sockets.last().open();
    for (const [attempt, wait] of [1000, 3000, 5000, 10000, 10000].entries()) {
      sockets.last().serverClose(1006);
      await vi.advanceTimersByTimeAsync(wait - 1);
      expect(sockets.made).toHaveLength(attempt + 1);
      await vi.advanceTimersByTimeAsync(1);
      expect(sockets.made).toHaveLength(attempt + 2);
    }
    expect(recheck).toHaveBeenCalledWith("http://a.test");
    // The next connection goes to the base in use then.
    switchTo("http://b.test");
    sockets.last().serverClose(1006);
    await vi.advanceTimersByTimeAsync(10000);
    expect(sockets.last().url.startsWith("ws://b.test/api/ws")).toBe(true);
    sockets.last().open();
    expect(hooks.opened).toHaveBeenLastCalledWith(6);
    expect(recentEvents().at(-1)).toMatchObject({
      kind: "events.open",
      data: { attempt: 6, base: "http://b.test" },
    });
    sockets.last().serverClose(1006);
    await vi.advanceTimersByTimeAsync(1000);
    expect(sockets.made).toHaveLength(8);
  });

  it("stopping closes without a reconnect, also during the wait", async () => {
    const { socket, sockets, hooks } = setup();
    socket.start();
    sockets.last().open();
    sockets.last().serverClose(1006);
    socket.stop();
    await vi.advanceTimersByTimeAsync(60000);
    expect(sockets.made).toHaveLength(1);

    socket.start();
    sockets.last().open();
    socket.stop();
    expect(sockets.last().closedByClient).toBe(true);
    await vi.advanceTimersByTimeAsync(60000);
    expect(sockets.made).toHaveLength(2);
    expect(hooks.authLost).not.toHaveBeenCalled();
  });
});
