import { renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiClient } from "../../core/api/apiClient";
import { installFakeFetch, json } from "../../core/api/fakeFetch";
import { user } from "../../core/realtime/testRecords";
import type { Me } from "../../core/records/users";
import type { CardTarget } from "./profileTypes";
import { useProfile } from "./useProfile";

afterEach(() => vi.unstubAllGlobals());

const me = user("me") as unknown as Me;
const profileOf = (id: string) => ({
  user: user(id, { display_name: id }),
  about: "",
  banner_color: null,
  banner_url: null,
  steam: null,
  friendship: "none",
  blocked: false,
  can_dm: true,
  dm_problem: null,
  can_friend: true,
  presence: "online",
  presence_since: null,
  activity: null,
});

function load(target: CardTarget, api: ApiClient) {
  return renderHook(
    ({ target }) =>
      useProfile({
        api,
        me,
        target,
        detail: null,
        voiceOf: () => null,
        callItems: () => [],
      }),
    { initialProps: { target } },
  );
}

describe("useProfile", () => {
  it("an answer for the person shown before is dropped", async () => {
    const releases = new Map<string, () => void>();
    installFakeFetch(async (request) => {
      const id = new URL(request.url).pathname.split("/")[3]!;
      await new Promise<void>((resolve) => releases.set(id, resolve));
      return json(profileOf(id));
    });
    const view = load({ userId: "old" }, new ApiClient("http://svc.test", "t"));
    await waitFor(() => expect(releases.has("old")).toBe(true));
    view.rerender({ target: { userId: "new" } });
    await waitFor(() => expect(releases.has("new")).toBe(true));
    releases.get("new")!();
    await waitFor(() => expect(view.result.current.data?.user.id).toBe("new"));
    releases.get("old")!();
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(view.result.current.data?.user.id).toBe("new");
  });

  it.each([
    [404, "Такого профиля нет"],
    [500, "Не получилось открыть профиль"],
  ])("a %s answer reads «%s»", async (status, text) => {
    installFakeFetch(async () => json({ detail: "x" }, status));
    const view = load(
      { handle: "ghost" },
      new ApiClient("http://svc.test", "t"),
    );
    await waitFor(() => expect(view.result.current.error).toBe(text));
    expect(view.result.current.data).toBeNull();
  });

  it("fetches again when the person's friendship changes, not when another friend's presence does", async () => {
    let fetches = 0;
    installFakeFetch(async () => {
      fetches += 1;
      return json(profileOf("p"));
    });
    const api = new ApiClient("http://svc.test", "t");
    const entry = (id: string, presence: string) => ({
      user: user(id),
      mutual_communities: [],
      presence,
      presence_since: null,
      activity: null,
    });
    const social = (friends: ReturnType<typeof entry>[]) =>
      ({
        friends: { friends, incoming: [], outgoing: [] },
        blocked: [],
      }) as never;
    const view = renderHook(
      ({ social }) =>
        useProfile({
          api,
          me,
          target: { userId: "p" },
          detail: null,
          voiceOf: () => null,
          callItems: () => [],
          social,
        }),
      { initialProps: { social: social([entry("other", "online")]) } },
    );
    await waitFor(() => expect(view.result.current.data).not.toBeNull());
    view.rerender({ social: social([entry("other", "away")]) });
    view.rerender({ social: social([entry("other", "offline")]) });
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(fetches).toBe(1);
    view.rerender({
      social: social([entry("other", "offline"), entry("p", "online")]),
    });
    await waitFor(() => expect(fetches).toBe(2));
  });
});
