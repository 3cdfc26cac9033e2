// Reading WebRTC statistics reports: a report is a map of entries, each a record with a
// type and an id; numbers are checked, never assumed.

export type Stat = Record<string, unknown> & { type: string; id: string };

export const statsOf = (report: RTCStatsReport | undefined): Stat[] =>
  report ? [...(report as unknown as Map<string, Stat>).values()] : [];

export const numberOf = (value: unknown) =>
  typeof value === "number" && Number.isFinite(value) ? value : undefined;

const isAudio = (stat: Stat) => (stat.kind ?? stat.mediaType) === "audio";

/** The first audio entry of a type ("outbound-rtp", "inbound-rtp", "remote-inbound-rtp"). */
export const audioEntry = (stats: Stat[], type: string) =>
  stats.find((stat) => stat.type === type && isAudio(stat));

/**
 * The candidate pair in use: the one the transport names, else one selected or nominated,
 * and succeeded (Chromium nominates more than one and marks none selected).
 */
export function activePair(stats: Stat[]) {
  const named = stats.find(
    (stat) => stat.type === "transport",
  )?.selectedCandidatePairId;
  const usable = (stat: Stat) =>
    stat.type === "candidate-pair" && stat.state === "succeeded";
  return (
    stats.find((stat) => usable(stat) && stat.id === named) ??
    stats.find(
      (stat) =>
        usable(stat) && (stat.selected === true || stat.nominated === true),
    )
  );
}
