import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ServerSwitcher } from "./serverSwitcher";

const A = "https://a.test";
const B = "https://b.test";

function healthyOnly(...healthy: string[]) {
  return vi.fn(async (base: string) => healthy.includes(base));
}

beforeEach(() => {
  vi.useFakeTimers({ now: 100_000 });
});

afterEach(() => {
  vi.useRealTimers();
});

describe("ServerSwitcher", () => {
  it.each([
    [
      "no list keeps the initial base, normalised",
      " https://x.test// ",
      [],
      "https://x.test",
    ],
    ["a listed base is kept", B, [A, B], B],
    [
      "an unknown base falls back to the first listed",
      "https://old.test",
      [A, B],
      A,
    ],
  ])("%s", (_, initial, bases, current) => {
    expect(new ServerSwitcher(initial, bases).base).toBe(current);
  });

  it.each<[string, string[], string | undefined, string, number]>([
    ["not switchable: no check", [A], A, A, 0],
    ["a failure of a base no longer in use: no check", [A, B], B, A, 0],
    ["a failure of the current base moves to a healthy one", [A, B], A, B, 2],
    ["a recheck without a failed base checks all", [A, B], undefined, B, 2],
  ])("recheck: %s", async (_, bases, failed, after, checks) => {
    const check = healthyOnly(B);
    const switcher = new ServerSwitcher(A, bases, check);
    await expect(switcher.recheck(failed)).resolves.toBe(after);
    expect(check).toHaveBeenCalledTimes(checks);
  });

  it("concurrent callers share one recheck", async () => {
    const check = healthyOnly(B);
    const switcher = new ServerSwitcher(A, [A, B], check);
    const [one, two] = await Promise.all([
      switcher.recheck(A),
      switcher.recheck(A),
    ]);
    expect([one, two]).toEqual([B, B]);
    expect(check).toHaveBeenCalledTimes(2);
  });

  it("a failed base reported within 5000 ms of a recheck starts no new one", async () => {
    const check = healthyOnly(A, B);
    const switcher = new ServerSwitcher(A, [A, B], check);
    await switcher.recheck(A);
    await vi.advanceTimersByTimeAsync(4999);
    await switcher.recheck(A);
    expect(check).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(1);
    await switcher.recheck(A);
    expect(check).toHaveBeenCalledTimes(4);
  });

  it("keeps the current base when nothing is healthy", async () => {
    const switcher = new ServerSwitcher(A, [A, B], healthyOnly());
    await expect(switcher.recheck(A)).resolves.toBe(A);
  });

  it("tells listeners about real changes only, until removed", () => {
    const switcher = new ServerSwitcher(A, [A, B]);
    const seen: string[] = [];
    const stop = switcher.onChange((base) => seen.push(base));
    switcher.use(`${A}/`);
    switcher.use(` ${B}/`);
    stop();
    switcher.use(A);
    expect(seen).toEqual([B]);
    expect(switcher.switchable).toBe(true);
  });
});
