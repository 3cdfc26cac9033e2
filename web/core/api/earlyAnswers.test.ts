import { describe, expect, it, vi } from "vitest";
import type { ApiClient } from "./apiClient";
import { accountOnce, askEarly, communitiesOnce } from "./earlyAnswers";

type Answer = () => Promise<unknown>;

const fakeApi = (me: Answer[], communities: Answer[]) => {
  const calls = { me: vi.fn(), communities: vi.fn() };
  for (const answer of me) calls.me.mockImplementationOnce(answer);
  for (const answer of communities)
    calls.communities.mockImplementationOnce(answer);
  return { api: calls as unknown as ApiClient, calls };
};

const refused = () =>
  Promise.reject(
    Object.assign(new Error("Нужно войти заново"), { status: 401 }),
  );

describe("the account and the community list asked for early", () => {
  it("are asked once however often, taken once, and the next call asks afresh", async () => {
    const { api, calls } = fakeApi(
      [async () => "early me", async () => "fresh me"],
      [async () => ["early"], async () => ["fresh"]],
    );
    askEarly(api);
    askEarly(api);
    expect(calls.me).toHaveBeenCalledTimes(1);
    expect(calls.communities).toHaveBeenCalledTimes(1);
    expect(await accountOnce(api)).toBe("early me");
    expect(await communitiesOnce(api)).toEqual(["early"]);
    expect(await accountOnce(api)).toBe("fresh me");
    expect(await communitiesOnce(api)).toEqual(["fresh"]);
    expect(calls.me).toHaveBeenCalledTimes(2);
    expect(calls.communities).toHaveBeenCalledTimes(2);
  });

  it("a failed early list is asked again; a failed early account is handed on as it failed", async () => {
    const { api, calls } = fakeApi(
      [refused],
      [() => Promise.reject(new Error("нет сети")), async () => ["again"]],
    );
    askEarly(api);
    await expect(accountOnce(api)).rejects.toMatchObject({ status: 401 });
    expect(calls.me).toHaveBeenCalledTimes(1);
    expect(await communitiesOnce(api)).toEqual(["again"]);
  });

  it("tell once both have been answered, a failure included, however often asked", async () => {
    let answerMe = (_: string) => {};
    let failList = (_: Error) => {};
    const { api } = fakeApi(
      [() => new Promise((resolve) => (answerMe = resolve))],
      [() => new Promise((_, reject) => (failList = reject))],
    );
    const settled = askEarly(api);
    expect(askEarly(api)).toBe(settled);
    let done = false;
    void settled.then(() => (done = true));
    answerMe("me");
    await accountOnce(api);
    await Promise.resolve();
    expect(done).toBe(false);
    failList(new Error("нет сети"));
    await settled;
    expect(done).toBe(true);
  });

  it("none asked early means fresh requests", async () => {
    const { api, calls } = fakeApi([async () => "me"], [async () => ["plain"]]);
    expect(await accountOnce(api)).toBe("me");
    expect(await communitiesOnce(api)).toEqual(["plain"]);
    expect(calls.me).toHaveBeenCalledTimes(1);
    expect(calls.communities).toHaveBeenCalledTimes(1);
  });
});
