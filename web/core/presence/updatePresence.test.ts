import { afterEach, describe, expect, it, vi } from "vitest";
import { toast } from "../../kit";
import { ApiClient } from "../api/apiClient";
import { installFakeFetch, json } from "../api/fakeFetch";
import type { Me } from "../records/users";
import { updatePresence, withPendingPresence } from "./updatePresence";

vi.mock("../../kit", async (original) => ({
  ...(await original<typeof import("../../kit")>()),
  toast: vi.fn(),
}));

afterEach(() => vi.unstubAllGlobals());

const me0 = {
  id: "me",
  display_name: "Я",
  status: "online",
  status_since: null,
  activity: null,
  auto_away: true,
} as unknown as Me;

/** A service whose answers wait until released, one by one, and echo the body. */
function slowService(failing = false) {
  const bodies: unknown[] = [];
  const releases: (() => void)[] = [];
  installFakeFetch(async (request) => {
    const body = JSON.parse(String(request.body));
    bodies.push(body);
    await new Promise<void>((resolve) => releases.push(resolve));
    return failing
      ? json({ detail: "Статус не меняется" }, 500)
      : json({ ...me0, ...body, status_since: null });
  });
  return { bodies, releaseNext: () => releases.shift()?.() };
}

function account(start: Me = me0) {
  let me = start;
  const setMe = (change: (m: Me) => Me) => (me = change(me));
  return { get: () => me, setMe };
}

const api = () => new ApiClient("http://svc.test", "t");
const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("updatePresence", () => {
  it("sends the first and the last of three quick changes and ends on the service's answer", async () => {
    const service = slowService();
    const acc = account();
    const change = (status: "away" | "dnd" | "invisible") =>
      updatePresence(api(), acc.get(), acc.setMe, { status });
    const calls = [change("away")];
    await flush();
    // The first write is on its way; two more changes follow.
    calls.push(change("dnd"), change("invisible"));
    expect(acc.get().status).toBe("invisible");
    expect(withPendingPresence({ ...me0 }).status).toBe("invisible");
    service.releaseNext();
    await flush();
    service.releaseNext();
    expect(await Promise.all(calls)).toEqual([true, true, true]);
    expect(service.bodies).toEqual([
      { status: "away" },
      { status: "invisible" },
    ]);
    expect(acc.get().status).toBe("invisible");
    expect(withPendingPresence({ ...me0 }).status).toBe("online");
  });

  it("a failed change restores what the account had and toasts the service's text", async () => {
    const service = slowService(true);
    const acc = account();
    const call = updatePresence(api(), acc.get(), acc.setMe, { status: "dnd" });
    expect(acc.get()).toMatchObject({ status: "dnd" });
    expect(acc.get().status_since).not.toBeNull();
    await flush();
    service.releaseNext();
    expect(await call).toBe(false);
    expect(acc.get()).toMatchObject({ status: "online", status_since: null });
    expect(toast).toHaveBeenCalledWith("Статус не меняется", { kind: "error" });
  });

  it("choosing the current status sends nothing; clearing the activity sends null at once", async () => {
    const service = slowService();
    const acc = account({
      ...me0,
      activity: { text: "играю", icon: null, until: null },
    });
    expect(
      await updatePresence(api(), acc.get(), acc.setMe, { status: "online" }),
    ).toBe(true);
    expect(service.bodies).toEqual([]);
    const call = updatePresence(api(), acc.get(), acc.setMe, {
      activity: null,
    });
    expect(acc.get().activity).toBeNull();
    await flush();
    service.releaseNext();
    await call;
    expect(service.bodies).toEqual([{ activity: null }]);
  });
});
