import { describe, expect, it } from "vitest";
import {
  OPENING_CHANNELS_KEPT,
  OPENING_CHANNELS_KEY,
  rememberOpening,
  rememberedOpening,
} from "./openingChannels";

function storage(initial?: string) {
  const data = new Map<string, string>();
  if (initial !== undefined) data.set(OPENING_CHANNELS_KEY, initial);
  return {
    data,
    getItem: (key: string) => data.get(key) ?? null,
    setItem: (key: string, value: string) => void data.set(key, value),
  };
}

describe("the channels communities opened last time", () => {
  it.each([
    ["nothing stored", undefined],
    ["text that is not JSON", "{"],
    ["JSON of another shape", '{"c1":"t1"}'],
    ["pairs of the wrong kind", '[["c1"],["c1",2],"c1"]'],
  ])("%s remembers nothing, and a new opening is stored", (_, stored) => {
    const s = storage(stored);
    expect(rememberedOpening({ storage: s }, "c1")).toBeNull();
    rememberOpening({ storage: s }, "c1", "t1");
    expect(rememberedOpening({ storage: s }, "c1")).toBe("t1");
  });

  it("keeps the newest openings within the bound, a community once, and forgets one that opens none", () => {
    const s = storage();
    const deps = { storage: s };
    for (let i = 0; i <= OPENING_CHANNELS_KEPT; i += 1)
      rememberOpening(deps, `c${i}`, `t${i}`);
    expect(rememberedOpening(deps, "c0")).toBeNull();
    expect(rememberedOpening(deps, "c1")).toBe("t1");
    rememberOpening(deps, "c1", "t99");
    const pairs = JSON.parse(s.data.get(OPENING_CHANNELS_KEY)!);
    expect(pairs).toHaveLength(OPENING_CHANNELS_KEPT);
    expect(pairs.at(-1)).toEqual(["c1", "t99"]);
    rememberOpening(deps, "c1", null);
    expect(rememberedOpening(deps, "c1")).toBeNull();
  });

  it("a storage that throws remembers nothing and breaks nothing", () => {
    const broken = {
      getItem: () => {
        throw new Error("denied");
      },
      setItem: () => {
        throw new Error("denied");
      },
    };
    expect(() =>
      rememberOpening({ storage: broken }, "c1", "t1"),
    ).not.toThrow();
    expect(rememberedOpening({ storage: broken }, "c1")).toBeNull();
  });
});
