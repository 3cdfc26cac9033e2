import type { TransportSample } from "./quietDetector";

type Stat = Record<string, unknown> & { type: string; id: string };

const numberOf = (value: unknown) =>
  typeof value === "number" ? value : undefined;

/** Bytes received over the transport and microphone packets sent, from a track's report. */
export function transportCounters(
  report: RTCStatsReport | undefined,
): TransportSample {
  if (!report) return {};
  const stats = [...(report as unknown as Map<string, Stat>).values()];
  const transport = stats.find((stat) => stat.type === "transport");
  let received = numberOf(transport?.bytesReceived);
  if (received === undefined) {
    // Some browsers leave the transport report out; the active candidate pair has the bytes.
    const selectedId = transport?.selectedCandidatePairId;
    const pair =
      stats.find(
        (stat) => stat.type === "candidate-pair" && stat.id === selectedId,
      ) ??
      stats.find(
        (stat) =>
          stat.type === "candidate-pair" &&
          (stat.selected === true || stat.nominated === true) &&
          stat.state === "succeeded",
      );
    received = numberOf(pair?.bytesReceived);
  }
  const outbound = stats.find(
    (stat) =>
      stat.type === "outbound-rtp" && (stat.kind ?? stat.mediaType) === "audio",
  );
  return { received, sent: numberOf(outbound?.packetsSent) };
}
