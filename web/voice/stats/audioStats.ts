import { activePair, audioEntry, numberOf, statsOf } from "./rtcStats";

/** Packets a loss figure is computed from. */
export interface LossCounters {
  expected: number;
  lost: number;
}

export interface AudioStats {
  rttMs?: number;
  outbound?: LossCounters;
  inbound?: LossCounters;
}

const wholeMs = (seconds: number | undefined) =>
  seconds === undefined ? undefined : Math.round(seconds * 1000);

/** Round trip and packet counters of one track's statistics. */
export function readAudioStats(report: RTCStatsReport | undefined): AudioStats {
  const stats = statsOf(report);
  const remoteInbound = audioEntry(stats, "remote-inbound-rtp");
  const result: AudioStats = {};
  const rttMs = wholeMs(
    numberOf(activePair(stats)?.currentRoundTripTime) ??
      numberOf(remoteInbound?.roundTripTime),
  );
  if (rttMs !== undefined) result.rttMs = rttMs;
  const sent = numberOf(audioEntry(stats, "outbound-rtp")?.packetsSent);
  const lostThere = numberOf(remoteInbound?.packetsLost);
  if (sent !== undefined && lostThere !== undefined)
    result.outbound = { expected: sent, lost: Math.max(0, lostThere) };
  const inbound = audioEntry(stats, "inbound-rtp");
  const received = numberOf(inbound?.packetsReceived);
  if (received !== undefined) {
    const lost = Math.max(0, numberOf(inbound?.packetsLost) ?? 0);
    result.inbound = { expected: received + lost, lost };
  }
  return result;
}

/** Sample counters of the incoming audio, kept between two statistics samples. */
export interface ConcealmentCounters {
  received: number;
  concealed: number;
}

export interface VoiceMetricsStats {
  path?: string;
  jitterMs?: number;
  concealedPct?: number;
  counters?: ConcealmentCounters;
}

const oneDecimal = (value: number) => Math.round(value * 10) / 10;

/** The path, jitter and concealed share of one statistics report, against the last counters. */
export function voiceMetricsStats(
  report: RTCStatsReport | undefined,
  previous: ConcealmentCounters | undefined,
): VoiceMetricsStats {
  const stats = statsOf(report);
  const result: VoiceMetricsStats = {};
  const localId = activePair(stats)?.localCandidateId;
  const local = stats.find(
    (stat) => stat.type === "local-candidate" && stat.id === localId,
  );
  if (typeof local?.candidateType === "string")
    result.path = local.candidateType;
  const inbound = audioEntry(stats, "inbound-rtp");
  const jitter = numberOf(inbound?.jitter);
  if (jitter !== undefined) result.jitterMs = oneDecimal(jitter * 1000);
  const received = numberOf(inbound?.totalSamplesReceived);
  if (received === undefined) return result;
  const concealed = Math.max(
    0,
    (numberOf(inbound?.concealedSamples) ?? 0) -
      (numberOf(inbound?.silentConcealedSamples) ?? 0),
  );
  result.counters = { received, concealed };
  const receivedNow = previous ? received - previous.received : 0;
  if (previous && receivedNow > 0)
    result.concealedPct = oneDecimal(
      (Math.max(0, concealed - previous.concealed) / receivedNow) * 100,
    );
  return result;
}
