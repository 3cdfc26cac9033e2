import { describe, expect, it } from "vitest";
import { QuietDetector } from "./quietDetector";
import { transportCounters } from "./transportCounters";

describe("QuietDetector", () => {
  it("suspects a server that stops sending while someone talks, once, then sees it heal", () => {
    const detector = new QuietDetector();
    const feed = (received: number, at: number) =>
      detector.feed({ received, sent: 0 }, true, at);
    expect(feed(100, 0)).toBeNull();
    expect(feed(200, 1000)).toBeNull();
    expect(feed(200, 2000)).toBeNull();
    expect(feed(200, 4999)).toBeNull();
    expect(feed(200, 5000)).toBe("suspect");
    expect(feed(200, 9000)).toBeNull();
    expect(feed(300, 10000)).toBe("healthy");
    expect(feed(400, 11000)).toBeNull();
  });

  it("never suspects silence when nobody talks and the microphone sends nothing", () => {
    const detector = new QuietDetector();
    for (let at = 0; at <= 20_000; at += 1000)
      expect(detector.feed({ received: 100, sent: 7 }, false, at)).toBeNull();
  });

  it("counts our own packets going out as a reason to expect an answer", () => {
    const detector = new QuietDetector();
    const verdicts = [0, 1000, 2000, 3000, 4000].map((at, i) =>
      detector.feed({ received: 100, sent: i * 10 }, false, at),
    );
    expect(verdicts).toEqual([null, null, null, null, "suspect"]);
  });

  it("gives no verdict without a received count", () => {
    expect(new QuietDetector().feed({}, true, 0)).toBeNull();
  });
});

describe("transportCounters", () => {
  const report = (...stats: Record<string, unknown>[]) =>
    new Map(
      stats.map((stat, i) => [String(i), { id: String(i), ...stat }]),
    ) as unknown as RTCStatsReport;

  it("reads the transport's bytes and the outgoing audio packets", () => {
    expect(
      transportCounters(
        report(
          { type: "transport", bytesReceived: 500 },
          { type: "outbound-rtp", kind: "audio", packetsSent: 40 },
        ),
      ),
    ).toEqual({ received: 500, sent: 40 });
  });

  it("falls back to the succeeded candidate pair", () => {
    expect(
      transportCounters(
        report(
          {
            type: "candidate-pair",
            nominated: true,
            state: "failed",
            bytesReceived: 1,
          },
          {
            type: "candidate-pair",
            nominated: true,
            state: "succeeded",
            bytesReceived: 9,
          },
        ),
      ).received,
    ).toBe(9);
  });
});
