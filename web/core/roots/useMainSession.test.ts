import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiClient } from "../api/apiClient";
import { defaultApiBases } from "../api/bases";
import { installFakeFetch, json } from "../api/fakeFetch";
import { SESSION_KEY } from "../api/session";
import { subscribeJournal } from "../journal/journal";
import {
  dropEarlyRealtime,
  startRealtimeEarly,
} from "../realtime/earlyRealtime";
import { startStoredSession } from "./storedStart";
import { useMainSession } from "./useMainSession";

// The realtime store that starts with the account would open a socket; here only whether it
// starts and stops is seen.
vi.mock("../realtime/earlyRealtime", () => ({
  startRealtimeEarly: vi.fn(),
  dropEarlyRealtime: vi.fn(),
}));

// A base the build knows, so the stored session keeps its token.
const BASE = defaultApiBases[0];
const account = { id: "u1", display_name: "Алиса", is_guest: false };

beforeEach(() => {
  localStorage.setItem(
    SESSION_KEY,
    JSON.stringify({ apiBase: BASE, token: "t-1" }),
  );
});
afterEach(() => {
  localStorage.clear();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  vi.mocked(startRealtimeEarly).mockClear();
  vi.mocked(dropEarlyRealtime).mockClear();
});

const storedToken = () => JSON.parse(localStorage.getItem(SESSION_KEY)!).token;

describe("the account fetch at start", () => {
  it.each([
    [
      "a 503",
      () => json({ detail: "Сервис на обслуживании" }, 503),
      "Сервис на обслуживании",
    ],
    [
      "an unreachable service",
      () => new TypeError("Failed to fetch"),
      "Не удалось связаться с сервером",
    ],
  ])(
    "after %s keeps the session and names the problem; a retry signs in",
    async (_, failure, text) => {
      let answer: () => Response | Error = failure;
      installFakeFetch(() => answer());
      const { result } = renderHook(() => useMainSession());
      await waitFor(() => expect(result.current.loading).toBe(false));
      expect(result.current.accountProblem).toBe(text);
      expect(result.current.me).toBeNull();
      expect(result.current.session.token).toBe("t-1");
      expect(storedToken()).toBe("t-1");

      answer = () => json(account);
      act(() => result.current.retryAccount());
      expect(result.current.loading).toBe(true);
      await waitFor(() => expect(result.current.me?.id).toBe("u1"));
      expect(result.current.accountProblem).toBeNull();
    },
  );

  it("the account's arrival starts the realtime store for it; signing out stops it", async () => {
    installFakeFetch(() => json(account));
    const { result } = renderHook(() => useMainSession());
    await waitFor(() => expect(result.current.me?.id).toBe("u1"));
    expect(startRealtimeEarly).toHaveBeenCalledTimes(1);
    const [api, deps] = vi.mocked(startRealtimeEarly).mock.calls[0];
    expect(api).toBe(result.current.api);
    expect(deps.userId).toBe("u1");
    expect(dropEarlyRealtime).not.toHaveBeenCalled();

    // A socket that finds the token refused signs out as the root's handler would.
    act(() => deps.onAuthLost());
    expect(dropEarlyRealtime).toHaveBeenCalledWith(api);
    expect(result.current.me).toBeNull();
    await waitFor(() => expect(storedToken()).toBeNull());
  });

  it("a 401 drops the token and names no problem: the login screen follows", async () => {
    installFakeFetch(json({ detail: "Нужно войти заново" }, 401));
    const { result } = renderHook(() => useMainSession());
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.accountProblem).toBeNull();
    expect(result.current.session.token).toBeNull();
    await waitFor(() => expect(storedToken()).toBeNull());
  });

  it("a failure that is not the service's is journaled with its stack", async () => {
    const journal = vi.fn();
    const stop = subscribeJournal(journal);
    vi.spyOn(ApiClient.prototype, "me").mockRejectedValueOnce(
      new RangeError("broken reader"),
    );
    const { result } = renderHook(() => useMainSession());
    await waitFor(() => expect(result.current.loading).toBe(false));
    stop();
    expect(result.current.accountProblem).toBe("Не получилось");
    const entry = journal.mock.calls
      .map(([event]) => event)
      .find((event) => event.kind === "account.fetch_failed");
    expect(entry.data.error).toMatchObject({ message: "broken reader" });
    expect(entry.data.error.stack).toContain("RangeError");
  });
});

describe("a stored session started by the main module", () => {
  // Forgets the started session: with none stored the start keeps nothing.
  afterEach(() => {
    localStorage.clear();
    startStoredSession();
  });

  const pathsSent = (sent: { url: string }[]) =>
    sent.map((request) => new URL(request.url).pathname);

  it("asks for the account and the list before any render; the hook uses those answers and asks nothing again", async () => {
    const { sent } = installFakeFetch((request) =>
      request.url.endsWith("/api/auth/me") ? json(account) : json([]),
    );
    expect(startStoredSession()).not.toBeNull();
    expect(pathsSent(sent)).toEqual(["/api/auth/me", "/api/communities"]);

    const { result } = renderHook(() => useMainSession());
    await waitFor(() => expect(result.current.me?.id).toBe("u1"));
    expect(pathsSent(sent)).toEqual(["/api/auth/me", "/api/communities"]);
    expect(vi.mocked(startRealtimeEarly).mock.calls[0][0]).toBe(
      result.current.api,
    );
  });

  it("its answers are in only after the hook took the account and started the realtime store", async () => {
    let answer = () => {};
    const held = new Promise<void>((resolve) => (answer = resolve));
    installFakeFetch(async (request) => {
      await held;
      return request.url.endsWith("/api/auth/me") ? json(account) : json([]);
    });
    const answered = startStoredSession()!;
    const { result } = renderHook(() => useMainSession());
    // The hook's effect has run and waits for the same answers.
    await waitFor(() => expect(result.current.loading).toBe(true));
    answer();
    await answered;
    expect(startRealtimeEarly).toHaveBeenCalledTimes(1);
  });

  it("a token refused while the page renders drops the session: the login screen follows", async () => {
    installFakeFetch(json({ detail: "Нужно войти заново" }, 401));
    startStoredSession();
    const { result } = renderHook(() => useMainSession());
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.me).toBeNull();
    expect(result.current.accountProblem).toBeNull();
    expect(result.current.session.token).toBeNull();
    await waitFor(() => expect(storedToken()).toBeNull());
    expect(startRealtimeEarly).not.toHaveBeenCalled();
  });

  it("without a stored session nothing is asked for", () => {
    localStorage.clear();
    const { sent } = installFakeFetch(json(account));
    expect(startStoredSession()).toBeNull();
    expect(sent).toEqual([]);
  });
});
