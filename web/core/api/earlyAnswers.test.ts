import { describe, expect, it, vi } from "vitest";
import type { ApiClient } from "./apiClient";
import { askCommunitiesEarly, communitiesOnce } from "./earlyAnswers";

const fakeApi = (...answers: Array<() => Promise<unknown>>) => {
  const communities = vi.fn();
  for (const answer of answers) communities.mockImplementationOnce(answer);
  return { api: { communities } as unknown as ApiClient, communities };
};

describe("the community list asked for early", () => {
  it("is asked once however often, taken once, and the next call asks afresh", async () => {
    const { api, communities } = fakeApi(
      async () => ["early"],
      async () => ["fresh"],
    );
    askCommunitiesEarly(api);
    askCommunitiesEarly(api);
    expect(communities).toHaveBeenCalledTimes(1);
    expect(await communitiesOnce(api)).toEqual(["early"]);
    expect(await communitiesOnce(api)).toEqual(["fresh"]);
    expect(communities).toHaveBeenCalledTimes(2);
  });

  it("an early request that failed is asked again; none asked means a fresh request", async () => {
    const failed = fakeApi(
      () => Promise.reject(new Error("нет сети")),
      async () => ["again"],
    );
    askCommunitiesEarly(failed.api);
    expect(await communitiesOnce(failed.api)).toEqual(["again"]);

    const plain = fakeApi(async () => ["plain"]);
    expect(await communitiesOnce(plain.api)).toEqual(["plain"]);
  });
});
