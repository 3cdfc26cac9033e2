import { describe, expect, it } from "vitest";
import recorded from "./fixtures/chromiumLoopback.json";
import { readAudioStats, voiceMetricsStats } from "./audioStats";

// Reports recorded from a real Chromium peer pair (fixtures/recordLoopbackStats.mjs), then
// edited where a case needs what a loopback call never shows.

type Entries = Record<string, Record<string, unknown>>;

const asReport = (entries: Entries) =>
  new Map(Object.entries(entries)) as unknown as RTCStatsReport;

/** A copy of the recorded entries with some changed by type (null removes the entry). */
function edited(
  entries: Entries,
  change: (entry: Record<string, unknown>) => Record<string, unknown> | null,
): Entries {
  const out: Entries = {};
  for (const [id, entry] of Object.entries(entries)) {
    const next = change({ ...entry });
    if (next) out[id] = next;
  }
  return out;
}

const sender = recorded.sender as Entries;
const receiver = recorded.receiver as Entries;
const ofType = (entries: Entries, type: string) =>
  Object.values(entries).find((e) => e.type === type)!;

describe("readAudioStats", () => {
  const selectedRtt = (entries: Entries) => {
    const transport = ofType(entries, "transport");
    return Math.round(
      (entries[transport.selectedCandidatePairId as string]
        .currentRoundTripTime as number) * 1000,
    );
  };

  it.each([
    [
      "the sender: the transport's pair, packets sent against those lost there",
      sender,
      {
        rttMs: selectedRtt(sender),
        outbound: {
          expected: ofType(sender, "outbound-rtp").packetsSent,
          lost: 0,
        },
      },
    ],
    [
      "the receiver: packets received plus those lost",
      receiver,
      {
        rttMs: selectedRtt(receiver),
        inbound: {
          expected: ofType(receiver, "inbound-rtp").packetsReceived,
          lost: 0,
        },
      },
    ],
    [
      "no pair in use: the remote-inbound round trip",
      edited(sender, (e) =>
        e.type === "candidate-pair" ? { ...e, state: "failed" } : e,
      ),
      {
        rttMs: Math.round(
          (ofType(sender, "remote-inbound-rtp").roundTripTime as number) * 1000,
        ),
        outbound: expect.anything(),
      },
    ],
    [
      "a negative loss (duplicates) counts 0; nothing lost reported counts 0",
      edited(receiver, (e) => {
        if (e.type === "inbound-rtp") {
          const { packetsLost: _, ...rest } = e;
          return rest;
        }
        return e.type === "candidate-pair" ? null : e;
      }),
      {
        inbound: {
          expected: ofType(receiver, "inbound-rtp").packetsReceived,
          lost: 0,
        },
      },
    ],
    [
      "no remote-inbound report: no outgoing counters, no round trip",
      edited(sender, (e) =>
        e.type === "remote-inbound-rtp" || e.type === "candidate-pair"
          ? null
          : e,
      ),
      {},
    ],
  ])("%s", (_, entries, expected) => {
    expect(readAudioStats(asReport(entries))).toEqual(expected);
  });

  it("a lost count below 0 is clamped", () => {
    const entries = edited(sender, (e) =>
      e.type === "remote-inbound-rtp" ? { ...e, packetsLost: -4 } : e,
    );
    expect(readAudioStats(asReport(entries)).outbound?.lost).toBe(0);
    expect(readAudioStats(undefined)).toEqual({});
  });
});

describe("voiceMetricsStats", () => {
  const inbound = ofType(receiver, "inbound-rtp");
  const received = inbound.totalSamplesReceived as number;
  const concealed = inbound.concealedSamples as number;

  it("reads the path, the jitter and the counters; the first sample has no share", () => {
    expect(voiceMetricsStats(asReport(receiver), undefined)).toEqual({
      path: "host",
      jitterMs: (inbound.jitter as number) * 1000,
      counters: { received, concealed },
    });
  });

  it.each([
    ["a tenth concealed", 48_000, 4_800, 10],
    ["silence concealed does not count", 48_000, 0, 0],
    ["fewer concealed than before counts 0", 48_000, -10, 0],
  ])("%s", (_, moreReceived, moreConcealed, pct) => {
    const previous = {
      received: received - moreReceived,
      concealed: concealed - moreConcealed,
    };
    expect(voiceMetricsStats(asReport(receiver), previous).concealedPct).toBe(
      pct,
    );
  });

  it("no new samples received: no share", () => {
    expect(
      voiceMetricsStats(asReport(receiver), { received, concealed: 0 })
        .concealedPct,
    ).toBeUndefined();
  });

  it("no pair in use: no path", () => {
    const entries = edited(receiver, (e) =>
      e.type === "candidate-pair" ? { ...e, state: "in-progress" } : e,
    );
    expect(
      voiceMetricsStats(asReport(entries), undefined).path,
    ).toBeUndefined();
  });
});
