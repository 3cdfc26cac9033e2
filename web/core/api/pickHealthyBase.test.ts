import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { pickHealthyBase } from "./pickHealthyBase";

// An answer: healthy or not, after so many ms; "never" stays unanswered.
type Plan = [healthy: boolean, afterMs: number] | "never";

function scripted(plans: Record<string, Plan>) {
  return (base: string) =>
    new Promise<boolean>((resolve) => {
      const plan = plans[base];
      if (plan !== "never") setTimeout(() => resolve(plan[0]), plan[1]);
    });
}

async function settle(promise: Promise<string | null>) {
  let result: { value: string | null; at: number } | undefined;
  void promise.then((value) => (result = { value, at: Date.now() }));
  await vi.advanceTimersByTimeAsync(10_000);
  return result;
}

beforeEach(() => {
  vi.useFakeTimers({ now: 0 });
});

afterEach(() => {
  vi.useRealTimers();
});

describe("pickHealthyBase", () => {
  it.each<[string, Record<string, Plan>, string | null, number]>([
    [
      "the first healthy base wins at once",
      { A: [true, 100], B: [true, 50] },
      "A",
      100,
    ],
    [
      "B healthy first, A unhealthy at 1000: B at 1000",
      { A: [false, 1000], B: [true, 0] },
      "B",
      1000,
    ],
    [
      "B healthy, A never answers: B after the wait",
      { A: "never", B: [true, 0] },
      "B",
      1500,
    ],
    [
      "B healthy, A healthy at 1200: A",
      { A: [true, 1200], B: [true, 0] },
      "A",
      1200,
    ],
    [
      "the wait starts with the first later healthy base",
      { A: "never", B: [true, 300], C: [true, 100] },
      "B",
      1600,
    ],
    [
      "every base unhealthy: null when the last answers",
      { A: [false, 10], B: [false, 700] },
      null,
      700,
    ],
  ])("%s", async (_, plans, expected, at) => {
    const result = await settle(
      pickHealthyBase(Object.keys(plans), scripted(plans)),
    );
    expect(result).toEqual({ value: expected, at });
  });

  it("an empty list resolves to null at once", async () => {
    await expect(pickHealthyBase([], scripted({}))).resolves.toBeNull();
  });

  it("a check that throws counts as unhealthy", async () => {
    const check = vi.fn(async (base: string) => {
      if (base === "A") throw new Error("boom");
      return true;
    });
    expect(await settle(pickHealthyBase(["A", "B"], check))).toEqual({
      value: "B",
      at: 0,
    });
  });
});
