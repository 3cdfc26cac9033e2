import { describe, expect, it } from "vitest";
import { backoffDelay } from "./backoff";
import {
  makeVoiceReconnectPolicy,
  VOICE_RECONNECT_RANGES,
} from "./reconnectPolicy";

describe("the voice reconnect policy", () => {
  it.each([
    [0, 300, 1500],
    [1, 1000, 3000],
    [2, 3000, 8000],
    [3, 5000, 15000],
    [4, 10000, 30000],
    [6, 10000, 30000],
  ])("retry %i waits between %i and %i ms", (retry, low, high) => {
    expect(makeVoiceReconnectPolicy(() => 0)(retry)).toBe(low);
    expect(makeVoiceReconnectPolicy(() => 1)(retry)).toBe(high);
  });

  it.each([7, 8, 50])("stops at retry %i", (retry) => {
    expect(makeVoiceReconnectPolicy(() => 0.5)(retry)).toBe("stop");
  });

  it("clamps the attempt and rounds to whole ms", () => {
    expect(backoffDelay(VOICE_RECONNECT_RANGES, -3, () => 0)).toBe(300);
    expect(backoffDelay(VOICE_RECONNECT_RANGES, 99, () => 1)).toBe(30000);
    expect(backoffDelay([[0, 3]], 0, () => 0.5)).toBe(2);
  });
});
