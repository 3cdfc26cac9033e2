import { QuietDetector } from "../failover/quietDetector";
import { SILENCE_CHECK_MS } from "../failover/timing";
import { transportCounters } from "../failover/transportCounters";
import type { VoiceRoom } from "../room/voiceRoom";
import { isWhisperer } from "./participantViews";

export interface SilenceHost {
  room(): VoiceRoom | null;
  /** The watchdog's signals, when one watches the room. */
  watchdog(): { suspect(): void; healthy(): void } | null;
  log(kind: string, data: Record<string, unknown>): void;
}

function heardVoices(room: VoiceRoom) {
  return room
    .remotes()
    .filter((person) => !isWhisperer(person.identity))
    .flatMap((person) => person.audio())
    .filter((publication) => publication.subscribed);
}

/** Once a second: has the media server stopped sending although the channel talks? */
export class SilenceCheck {
  private timer: ReturnType<typeof setInterval> | null = null;
  private busy = false;
  private detector = new QuietDetector();
  private detectorRoom: VoiceRoom | null = null;

  constructor(private readonly host: SilenceHost) {}

  start() {
    if (this.timer) return;
    this.timer = setInterval(() => void this.tick(), SILENCE_CHECK_MS);
  }

  stop() {
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
    // A left room, with the call's closed audio graph it refers to, is not kept until the
    // next call.
    this.detector = new QuietDetector();
    this.detectorRoom = null;
  }

  private async tick() {
    const room = this.host.room();
    const watchdog = this.host.watchdog();
    if (this.busy || !room || !watchdog || room.state !== "connected") return;
    if (room !== this.detectorRoom) {
      this.detector = new QuietDetector();
      this.detectorRoom = room;
    }
    this.busy = true;
    try {
      const voices = heardVoices(room);
      const remote = voices.find((publication) => publication.track)?.track;
      const [mine, theirs] = await Promise.all([
        room.local
          .micTrack()
          ?.statsReport()
          .catch(() => undefined),
        remote?.statsReport().catch(() => undefined),
      ]);
      const out = transportCounters(mine);
      const back = transportCounters(theirs);
      const received =
        out.received === undefined && back.received === undefined
          ? undefined
          : (out.received ?? 0) + (back.received ?? 0);
      const audible = voices.some((publication) => !publication.muted);
      const verdict = this.detector.feed(
        { received, sent: out.sent },
        audible,
        Date.now(),
      );
      if (verdict === "suspect") {
        this.host.log("voice.silence", { room: room.name });
        watchdog.suspect();
      } else if (verdict === "healthy") watchdog.healthy();
    } finally {
      this.busy = false;
    }
  }
}
