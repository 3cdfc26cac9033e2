import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { SteamTicketStatus } from "../records/account";
import type { AuthResult } from "../records/users";
import {
  signInWithSteam,
  STEAM_LOGIN_TIMEOUT_MS,
  STEAM_POLL_MS,
} from "./signInWithSteam";

const SIGN_IN = "https://steamcommunity.com/openid/login?openid.mode=x";
const session = { token: "t", user: { id: "u" } } as unknown as AuthResult;

let popup: {
  location: { href: string };
  close: ReturnType<typeof vi.fn>;
  opener: unknown;
};

beforeEach(() => {
  vi.useFakeTimers();
  popup = { location: { href: "about:blank" }, close: vi.fn(), opener: window };
  vi.stubGlobal(
    "open",
    vi.fn(() => popup),
  );
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

function api(answers: (SteamTicketStatus | Error)[]) {
  const polls: number[] = [];
  return {
    polls,
    steamStart: vi.fn(async () => {
      // The tab must already be open when the service is first asked.
      expect(window.open).toHaveBeenCalledTimes(1);
      return { ticket: "tk", url: SIGN_IN };
    }),
    steamPoll: vi.fn(async (ticket: string) => {
      expect(ticket).toBe("tk");
      polls.push(Date.now());
      const next = answers.shift() ?? { status: "pending" };
      if (next instanceof Error) throw next;
      return next;
    }),
  };
}

describe("signInWithSteam in the browser", () => {
  it("opens the page in the prepared tab and polls every 2 s until done", async () => {
    const fake = api([
      { status: "pending" },
      { status: "wait" },
      { status: "done", session },
    ]);
    const start = Date.now();
    const result = signInWithSteam(fake);
    await vi.advanceTimersByTimeAsync(3 * STEAM_POLL_MS);
    await expect(result).resolves.toBe(session);
    expect(popup.location.href).toBe(SIGN_IN);
    expect(popup.opener).toBeNull();
    expect(fake.polls.map((t) => t - start)).toEqual([2000, 4000, 6000]);
    expect(popup.close).not.toHaveBeenCalled();
  });

  it.each<[string, (SteamTicketStatus | Error)[], string, number]>([
    [
      "a refusal with a reason",
      [{ status: "failed", error: "Аккаунт заблокирован" }],
      "Аккаунт заблокирован",
      400,
    ],
    [
      "a refusal without one",
      [{ status: "failed" }],
      "Steam не подтвердил вход",
      400,
    ],
  ])("ends on %s and closes the tab", async (_, answers, message, status) => {
    const result = signInWithSteam(api(answers)).catch((e) => e);
    await vi.advanceTimersByTimeAsync(STEAM_POLL_MS);
    expect(await result).toMatchObject({ message, status });
    expect(popup.close).toHaveBeenCalled();
  });

  it("stops at the first failed poll", async () => {
    const fake = api([new Error("сеть")]);
    const result = signInWithSteam(fake).catch((e) => e);
    await vi.advanceTimersByTimeAsync(10 * STEAM_POLL_MS);
    expect((await result).message).toBe("сеть");
    expect(fake.polls).toHaveLength(1);
    expect(popup.close).toHaveBeenCalled();
  });

  it("gives up after ten minutes", async () => {
    const fake = api([]);
    const result = signInWithSteam(fake).catch((e) => e);
    await vi.advanceTimersByTimeAsync(STEAM_LOGIN_TIMEOUT_MS + STEAM_POLL_MS);
    expect(await result).toMatchObject({
      message: "Время на вход вышло",
      status: 408,
    });
    expect(fake.polls).toHaveLength(STEAM_LOGIN_TIMEOUT_MS / STEAM_POLL_MS);
    expect(popup.close).toHaveBeenCalled();
  });

  it("refuses an address that is not Steam's sign-in page", async () => {
    const fake = api([]);
    fake.steamStart.mockResolvedValueOnce({
      ticket: "tk",
      url: "https://evil.example/openid/login?x",
    });
    await expect(signInWithSteam(fake)).rejects.toThrow(
      "разрешена только страница входа Steam",
    );
    expect(popup.location.href).toBe("about:blank");
    expect(popup.close).toHaveBeenCalled();
  });
});
