import { cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiClient } from "../api/apiClient";
import { installFakeFetch, json } from "../api/fakeFetch";
import { idleSeconds } from "../bridge";
import { community } from "../realtime/testRecords";
import { idleMs, shouldGoAfk } from "./afkRules";
import { useAfkMover } from "./useAfkMover";

vi.mock("../bridge", () => ({ idleSeconds: vi.fn(async () => null) }));

const MIN = 60000;
const club = community("c1", {
  afk_channel_id: "afk",
  afk_timeout_minutes: 15,
});

describe("idleMs", () => {
  it.each([
    ["page only", 100, 0, null, 0, 100],
    ["the system saw input in a game", 100, 0, 0.03, 0, 30],
    ["the system knows less than the page", 100, 50, 90, 0, 50],
    ["speech counts as activity", 100, 0, null, 80, 20],
    ["never negative", 100, 150, null, 0, 0],
  ])("%s", (_, now, input, system, speech, expected) =>
    expect(idleMs(now, input, system, speech)).toBe(expected),
  );
});

describe("shouldGoAfk", () => {
  it.each([
    ["no community", null, "v1", Infinity, false],
    [
      "no AFK channel",
      community("c", { afk_channel_id: null }),
      "v1",
      Infinity,
      false,
    ],
    [
      "no timeout",
      community("c", { afk_channel_id: "afk", afk_timeout_minutes: 0 }),
      "v1",
      Infinity,
      false,
    ],
    ["not in voice", club, null, Infinity, false],
    ["already in the AFK channel", club, "afk", Infinity, false],
    ["just short of the timeout", club, "v1", 15 * MIN - 1, false],
    ["at the timeout", club, "v1", 15 * MIN, true],
  ])("%s", (_, c, channel, idle, expected) =>
    expect(shouldGoAfk(c, channel, idle)).toBe(expected),
  );
});

describe("useAfkMover", () => {
  let moves: number[];
  let answer: () => Response;
  beforeEach(() => {
    vi.useFakeTimers();
    moves = [];
    answer = () => new Response(null, { status: 204 });
    installFakeFetch((request) => {
      if (request.url.endsWith("/afk/me")) moves.push(Date.now());
      return answer();
    });
    vi.mocked(idleSeconds).mockClear();
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });
  const api = new ApiClient("http://svc.test", "t");

  it("moves after the timeout once, and again only from another channel", async () => {
    const { rerender } = renderHook(
      ({ channel }) => useAfkMover(api, club, channel, false),
      { initialProps: { channel: "v1" } },
    );
    await vi.advanceTimersByTimeAsync(15 * MIN);
    expect(moves).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(30 * MIN);
    expect(moves).toHaveLength(1);
    rerender({ channel: "v2" });
    await vi.advanceTimersByTimeAsync(14 * MIN);
    expect(moves).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1 * MIN);
    expect(moves).toHaveLength(2);
  });

  it("a speaker or a busy hand is never moved", async () => {
    const { rerender } = renderHook(
      ({ speaking }) => useAfkMover(api, club, "v1", speaking),
      { initialProps: { speaking: true } },
    );
    await vi.advanceTimersByTimeAsync(60 * MIN);
    rerender({ speaking: false });
    await vi.advanceTimersByTimeAsync(10 * MIN);
    window.dispatchEvent(new Event("keydown"));
    await vi.advanceTimersByTimeAsync(10 * MIN);
    expect(moves).toEqual([]);
  });

  it("asks the shell only when a move could qualify", async () => {
    renderHook(() =>
      useAfkMover(api, community("c", { afk_channel_id: null }), "v1", false),
    );
    renderHook(() => useAfkMover(api, club, "afk", false));
    await vi.advanceTimersByTimeAsync(60 * MIN);
    expect(idleSeconds).not.toHaveBeenCalled();
  });

  it("a 409 keeps the request sent; any other failure tries again at the next poll", async () => {
    answer = () => json({ detail: "нет" }, 500);
    renderHook(() => useAfkMover(api, club, "v1", false));
    await vi.advanceTimersByTimeAsync(15 * MIN + 30000);
    expect(moves).toHaveLength(2);
    answer = () => json({ detail: "Вы уже там" }, 409);
    await vi.advanceTimersByTimeAsync(30000);
    await vi.advanceTimersByTimeAsync(5 * MIN);
    expect(moves).toHaveLength(3);
  });
});
