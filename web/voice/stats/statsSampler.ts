import type { MicLevelReport } from "../engine/micProcessorSeam";
import { isWhisperer } from "../engine/participantViews";
import type { OwnStats } from "../engine/voiceState";
import type { VoiceRoom } from "../room/voiceRoom";
import {
  readAudioStats,
  voiceMetricsStats,
  type ConcealmentCounters,
} from "./audioStats";
import { LossWindow } from "./lossWindow";
import { MicLevelAccumulator } from "./micLevelAccumulator";
import { shouldPublishStats, type PublishedStats } from "./publishStats";
import { UnstableMarks } from "./unstableMarks";
import { pushVoiceMetrics } from "./voiceMetrics";

export const STATS_PERIOD_MS = 2000;

export interface StatsHost {
  room(): VoiceRoom | null;
  /** What the engine knows of the user's side at this moment. */
  facts(): {
    micOn: boolean;
    ptt: boolean;
    deafened: boolean;
    /** DeepFilterNet's load, 0 .. 1, when it runs. */
    denoiserLoad?: number;
  };
  /** New own figures; the engine renders them. */
  setOwnStats(stats: OwnStats): void;
  subscribeMicLevel(handler: (report: MicLevelReport) => void): () => void;
  now?: () => number;
}

const report = (
  track: { statsReport(): Promise<RTCStatsReport | undefined> } | undefined,
) => track?.statsReport().catch(() => undefined) ?? Promise.resolve(undefined);

const lossText = (pct: number | undefined) =>
  pct === undefined ? "" : String(pct);

/**
 * Every 2 s while the main room is connected: our round trip and losses, everyone's
 * unstable marks, one voice metrics sample, and our figures written to the room for others.
 */
export class StatsSampler {
  private timer: ReturnType<typeof setInterval> | null = null;
  private busy = false;
  private readonly outLoss = new LossWindow();
  private readonly inLoss = new LossWindow();
  private readonly marks = new UnstableMarks();
  private readonly micLevels = new MicLevelAccumulator();
  private remoteTrackId: string | null = null;
  private counters: ConcealmentCounters | undefined;
  private published: PublishedStats | null = null;
  private stopLevels: (() => void) | null = null;

  constructor(private readonly host: StatsHost) {}

  private now() {
    return this.host.now?.() ?? Date.now();
  }

  start() {
    if (this.timer) return;
    this.stopLevels = this.host.subscribeMicLevel((level) =>
      this.micLevels.add(level),
    );
    void this.sample();
    this.timer = setInterval(() => void this.sample(), STATS_PERIOD_MS);
  }

  /** Stops sampling; a later start measures afresh. */
  stop() {
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
    this.stopLevels?.();
    this.stopLevels = null;
    this.micLevels.take();
    this.outLoss.clear();
    this.inLoss.clear();
    this.marks.clear();
    this.remoteTrackId = null;
    this.counters = undefined;
    this.published = null;
  }

  unstableFlag = (identity: string) => this.marks.unstableFlag(identity);

  async sample() {
    const room = this.host.room();
    if (this.busy || !room || room.state !== "connected") return;
    this.busy = true;
    try {
      await this.measure(room);
    } finally {
      this.busy = false;
    }
  }

  private heardTrack(room: VoiceRoom) {
    return room
      .remotes()
      .filter((person) => !isWhisperer(person.identity))
      .flatMap((person) => person.audio())
      .find((publication) => publication.track)?.track;
  }

  private async peerRtt(room: VoiceRoom) {
    const reports = await room.peerStats().catch(() => []);
    // The receiving connection first, else the sending one.
    for (const peer of [...reports].reverse()) {
      const rtt = readAudioStats(peer).rttMs;
      if (rtt !== undefined) return rtt;
    }
    return undefined;
  }

  private async measure(room: VoiceRoom) {
    const now = this.now();
    const mic = room.local.micTrack();
    const remote = this.heardTrack(room);
    const remoteId = remote?.mediaStreamTrack.id ?? null;
    if (remoteId !== this.remoteTrackId) this.inLoss.clear();
    this.remoteTrackId = remoteId;
    const [micReport, remoteReport] = await Promise.all([
      report(mic),
      report(remote),
    ]);
    const mine = readAudioStats(micReport);
    const theirs = readAudioStats(remoteReport);
    const rttMs = mine.rttMs ?? theirs.rttMs ?? (await this.peerRtt(room));
    if (mine.outbound) this.outLoss.add(now, mine.outbound);
    if (theirs.inbound) this.inLoss.add(now, theirs.inbound);
    const stats: OwnStats = {};
    if (rttMs !== undefined) stats.rttMs = rttMs;
    const lossPct = this.outLoss.value();
    const inLossPct = this.inLoss.value();
    if (lossPct !== undefined) stats.lossPct = lossPct;
    if (inLossPct !== undefined) stats.inLossPct = inLossPct;

    this.updateMarks(room, now);
    this.pushSample(room, now, stats, remoteReport ?? micReport);
    this.publish(room, now, stats);
    this.host.setOwnStats(stats);
  }

  private updateMarks(room: VoiceRoom, now: number) {
    const present = new Set<string>([room.local.identity]);
    this.marks.update(room.local.identity, room.local.quality, now);
    for (const person of room.remotes()) {
      present.add(person.identity);
      this.marks.update(person.identity, person.quality, now);
    }
    this.marks.keepOnly(present);
  }

  private pushSample(
    room: VoiceRoom,
    now: number,
    stats: OwnStats,
    report: RTCStatsReport | undefined,
  ) {
    const metrics = voiceMetricsStats(report, this.counters);
    this.counters = metrics.counters;
    const facts = this.host.facts();
    pushVoiceMetrics({
      t: now,
      state: room.state,
      micOn: facts.micOn,
      ptt: facts.ptt,
      deafened: facts.deafened,
      ...this.micLevels.take(),
      ...stats,
      jitterMs: metrics.jitterMs,
      concealedPct: metrics.concealedPct,
      path: metrics.path,
      participants: room.remotes().length + 1,
      denoiserPct:
        facts.denoiserLoad === undefined
          ? undefined
          : Math.round(facts.denoiserLoad * 100),
    });
  }

  private publish(room: VoiceRoom, now: number, stats: OwnStats) {
    if (!shouldPublishStats(stats, this.published, now)) return;
    this.published = { ...stats, t: now };
    room.local
      .setAttributes({
        ping_ms: String(stats.rttMs),
        loss_out: lossText(stats.lossPct),
        loss_in: lossText(stats.inLossPct),
      })
      .catch(() => {});
  }
}
