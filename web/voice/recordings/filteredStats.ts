import { statsOf, type Stat } from "../stats/rtcStats";

const KEPT = new Set([
  "outbound-rtp",
  "inbound-rtp",
  "remote-inbound-rtp",
  "codec",
  "media-source",
  "media-playout",
]);

/** The reports that tell about a voice: codec, packets and the connection actually in use. */
export function filteredStats(report: RTCStatsReport | undefined): Stat[] {
  return statsOf(report).filter(
    (stat) =>
      KEPT.has(stat.type) ||
      (stat.type === "candidate-pair" &&
        stat.nominated === true &&
        stat.state === "succeeded"),
  );
}
