import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api/apiError";
import type { VoiceToken } from "../../core/records/voice";
import { FailoverWatchdog, type FailoverHooks } from "./failoverWatchdog";

const A = "wss://a.example";
const B = "wss://b.example";
const C = "wss://c.example";

const token = (url: string, urls: string[] = []): VoiceToken => ({
  url,
  token: `t-${url}`,
  urls,
});

interface Script {
  /** What the service answers, in order; a function runs at the call. */
  answers?: (() => Promise<VoiceToken>)[];
  /** Servers that accept a move. */
  up?: string[];
}

function setUp(script: Script, urls: string[] = [A, B]) {
  const answers = [...(script.answers ?? [])];
  const up = new Set(script.up ?? []);
  const log: [string, Record<string, unknown>][] = [];
  const hooks = {
    refresh: vi.fn((_unreachable?: string) => {
      const next = answers.shift();
      return next ? next() : new Promise<VoiceToken>(() => {});
    }),
    relocate: vi.fn(async (target: { url: string }) => up.has(target.url)),
    giveUp: vi.fn(),
    onRecovering: vi.fn(),
    onUnreachable: vi.fn(),
    log: (kind: string, data: Record<string, unknown>) =>
      log.push([kind, data]),
    probe: vi.fn(async (address: string) => up.has(address)),
  } satisfies FailoverHooks;
  const watchdog = new FailoverWatchdog({ url: A, token: "t0", urls }, hooks, {
    now: () => Date.now(),
    timers: {
      set: (run, ms) => setTimeout(run, ms),
      clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
    },
    // The low end of every range: the timelines below are exact.
    random: () => 0,
  });
  const kinds = () => log.map(([kind]) => kind);
  return { watchdog, hooks, log, kinds, up };
}

const answer = (value: VoiceToken) => () => Promise.resolve(value);
const fail = (error: unknown) => () => Promise.reject(error);
const network = new ApiError("Не удалось связаться с сервером", 0);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(0);
});
afterEach(() => {
  vi.useRealTimers();
});

describe("a lost room", () => {
  it("moves to the server the service names and is done", async () => {
    const { watchdog, hooks, log } = setUp({
      answers: [answer(token(B))],
      up: [B],
    });
    watchdog.disconnected(false);
    await vi.advanceTimersByTimeAsync(0);
    expect(hooks.relocate).toHaveBeenCalledWith(token(B));
    expect(watchdog.target.url).toBe(B);
    // The server list of the channel survives a token that brings none.
    expect(watchdog.target.urls).toEqual([A, B]);
    expect(watchdog.recovering).toBe(false);
    expect(hooks.onRecovering.mock.calls).toEqual([[true], [false]]);
    expect(log).toContainEqual([
      "voice.failover.move",
      { from: A, to: B, viaApi: true },
    ]);
    // Moved on the service's word: nothing left to verify.
    await vi.advanceTimersByTimeAsync(20_000);
    expect(hooks.refresh).toHaveBeenCalledTimes(1);
  });

  it("probes when the service is silent too, then has the guess verified", async () => {
    let serviceBack = false;
    const { watchdog, hooks, log } = setUp({ up: [B] });
    hooks.refresh.mockImplementation(() =>
      serviceBack
        ? Promise.resolve(token(B))
        : new Promise<VoiceToken>(() => {}),
    );
    watchdog.disconnected(false);
    // The ask waits 8 s; by then the trouble has lasted the offline time as well.
    await vi.advanceTimersByTimeAsync(7_999);
    expect(hooks.probe).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(log).toContainEqual(["voice.failover.api", { error: "timeout" }]);
    expect(log).toContainEqual(["voice.failover.probe", { up: [B], of: 2 }]);
    expect(log).toContainEqual([
      "voice.failover.move",
      { from: A, to: B, viaApi: false },
    ]);
    expect(watchdog.target).toEqual({ url: B, token: "t0", urls: [A, B] });
    expect(watchdog.recovering).toBe(false);

    serviceBack = true;
    await vi.advanceTimersByTimeAsync(3_000);
    expect(hooks.refresh).toHaveBeenCalledTimes(2);
    expect(watchdog.target.token).toBe(`t-${B}`);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(hooks.refresh).toHaveBeenCalledTimes(2);
  });

  it("asks again after a guessed move and follows the service to another server", async () => {
    const { watchdog, hooks } = setUp({ up: [B, C] }, [A, B, C]);
    const answers: (() => Promise<VoiceToken>)[] = [
      () => new Promise<VoiceToken>(() => {}),
      answer(token(C)),
    ];
    hooks.refresh.mockImplementation(() => answers.shift()!());
    watchdog.disconnected(false);
    await vi.advanceTimersByTimeAsync(8_000);
    expect(watchdog.target.url).toBe(B);
    await vi.advanceTimersByTimeAsync(3_000);
    expect(hooks.relocate).toHaveBeenLastCalledWith(token(C));
    expect(watchdog.target.url).toBe(C);
  });

  it("gives up at the limit when every server stays down", async () => {
    const { watchdog, hooks, log } = setUp({});
    hooks.refresh.mockImplementation(() => Promise.reject(network));
    watchdog.disconnected(false);
    await vi.advanceTimersByTimeAsync(89_000);
    expect(hooks.giveUp).not.toHaveBeenCalled();
    expect(watchdog.recovering).toBe(true);
    await vi.advanceTimersByTimeAsync(4_000);
    expect(hooks.giveUp).toHaveBeenCalledTimes(1);
    expect(log.at(-1)).toEqual([
      "voice.failover.give-up",
      { reason: "timeout", url: A },
    ]);
    expect(hooks.onRecovering).toHaveBeenLastCalledWith(false);
    const gaveUpAt = Date.now();
    expect(gaveUpAt).toBeGreaterThanOrEqual(90_000);
    // Disposed: nothing runs any more.
    const calls = hooks.refresh.mock.calls.length;
    await vi.advanceTimersByTimeAsync(60_000);
    expect(hooks.refresh.mock.calls.length).toBe(calls);
    watchdog.disconnected(false);
    expect(watchdog.recovering).toBe(false);
  });

  it("tries the same server once before the service or probes answer", async () => {
    const { watchdog, hooks } = setUp({ answers: [fail(network)], up: [A] });
    watchdog.disconnected(false);
    await vi.advanceTimersByTimeAsync(0);
    expect(hooks.relocate).toHaveBeenCalledWith({
      url: A,
      token: "t0",
      urls: [A, B],
    });
    expect(watchdog.recovering).toBe(false);
  });

  it("gives up at once when the service refuses the channel", async () => {
    const { watchdog, hooks, log } = setUp({
      answers: [fail(new ApiError("Нет доступа", 403))],
    });
    watchdog.disconnected(false);
    await vi.advanceTimersByTimeAsync(0);
    expect(hooks.giveUp).toHaveBeenCalledTimes(1);
    expect(log.at(-1)).toEqual([
      "voice.failover.give-up",
      { reason: "refused", url: A },
    ]);
  });

  it("reports a server the service named but that failed, and shows the notice on a repeat", async () => {
    const { watchdog, hooks } = setUp({
      answers: [answer(token(B)), answer(token(B)), answer(token(B))],
    });
    watchdog.disconnected(false);
    await vi.advanceTimersByTimeAsync(0);
    expect(hooks.relocate).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(hooks.refresh).toHaveBeenLastCalledWith(B);
    expect(hooks.onUnreachable).toHaveBeenLastCalledWith(B);
  });

  it("ends without failover on a final disconnect", () => {
    const { watchdog, hooks } = setUp({});
    watchdog.disconnected(true);
    watchdog.disconnected(false);
    expect(hooks.refresh).not.toHaveBeenCalled();
    expect(hooks.onRecovering).not.toHaveBeenCalled();
  });
});

describe("the client's own reconnect", () => {
  it("gets 2.5 s; reconnecting in time cancels the check and verifies", async () => {
    const { watchdog, hooks } = setUp({ answers: [answer(token(A))] });
    watchdog.reconnecting();
    await vi.advanceTimersByTimeAsync(2_000);
    expect(hooks.refresh).not.toHaveBeenCalled();
    watchdog.reconnected();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(hooks.refresh).toHaveBeenCalledTimes(1);
    expect(hooks.relocate).not.toHaveBeenCalled();
    expect(watchdog.target.token).toBe(`t-${A}`);
  });

  it("checks after 2.5 s and moves when the service names another server", async () => {
    const { watchdog, hooks } = setUp({ answers: [answer(token(B))], up: [B] });
    watchdog.reconnecting();
    watchdog.reconnecting();
    await vi.advanceTimersByTimeAsync(2_499);
    expect(hooks.refresh).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(hooks.relocate).toHaveBeenCalledWith(token(B));
  });

  it("marks the current server unreachable for this user when the service still names it", async () => {
    const { watchdog, hooks, log } = setUp({
      answers: [answer(token(A)), answer(token(A))],
    });
    watchdog.reconnecting();
    await vi.advanceTimersByTimeAsync(2_500);
    expect(log).toContainEqual(["voice.failover.unreachable", { url: A }]);
    expect(hooks.onUnreachable).toHaveBeenLastCalledWith(A);
    await vi.advanceTimersByTimeAsync(3_000);
    expect(hooks.refresh).toHaveBeenLastCalledWith(A);
    watchdog.reconnected();
    expect(hooks.onUnreachable).toHaveBeenLastCalledWith(null);
  });
});

describe("silence and pushes", () => {
  it("ignores silence while reconnecting, and a push while in trouble", async () => {
    const { watchdog, hooks, kinds } = setUp({});
    watchdog.reconnecting();
    watchdog.suspect();
    watchdog.relocateNow();
    await vi.advanceTimersByTimeAsync(100);
    expect(kinds()).toEqual(["voice.failover.push"]);
    expect(hooks.refresh).not.toHaveBeenCalled();
  });

  it("trusts the quiet once the service confirms the server, until data flows again", async () => {
    const { watchdog, hooks, kinds } = setUp({ answers: [answer(token(A))] });
    watchdog.suspect();
    await vi.advanceTimersByTimeAsync(0);
    expect(watchdog.recovering).toBe(false);
    watchdog.suspect();
    expect(hooks.refresh).toHaveBeenCalledTimes(1);
    watchdog.healthy();
    watchdog.suspect();
    expect(
      kinds().filter((kind) => kind === "voice.failover.silence"),
    ).toHaveLength(2);
  });

  it("moves on a push when the service names another reachable server", async () => {
    const { watchdog, hooks } = setUp({ answers: [answer(token(B))], up: [B] });
    watchdog.relocateNow();
    await vi.advanceTimersByTimeAsync(0);
    expect(hooks.probe).toHaveBeenCalledWith(B);
    expect(hooks.relocate).toHaveBeenCalledWith(token(B));
    expect(watchdog.target.url).toBe(B);
  });
});

it("probes the servers after the failed one first and the failed one last", async () => {
  const { watchdog, hooks } = setUp({}, [A, B, C]);
  hooks.refresh.mockImplementation(() => new Promise<VoiceToken>(() => {}));
  hooks.relocate.mockResolvedValue(false);
  watchdog.disconnected(false);
  await vi.advanceTimersByTimeAsync(8_000);
  expect(hooks.probe.mock.calls.map(([url]) => url)).toEqual([B, C, A]);
});
