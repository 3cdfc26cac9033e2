import type { ConnectionQualityText } from "../room/voiceRoom";

const SHOW_AFTER_BAD_MS = 10_000;
const HIDE_AFTER_GOOD_MS = 6_000;

interface Mark {
  bad: boolean;
  since: number;
  shown: boolean;
}

const isBad = (quality: ConnectionQualityText) =>
  quality === "poor" || quality === "lost";

/**
 * "Unstable" marks of a room's participants: shown once the server has rated someone poor or
 * lost for 10 s, kept until 6 s of a good rating, so a passing dip does not flicker.
 */
export class UnstableMarks {
  private readonly marks = new Map<string, Mark>();

  update(identity: string, quality: ConnectionQualityText, now: number) {
    const bad = isBad(quality);
    let mark = this.marks.get(identity);
    if (!mark || mark.bad !== bad) {
      mark = { bad, since: now, shown: mark?.shown ?? false };
      this.marks.set(identity, mark);
    }
    if (bad && now - mark.since >= SHOW_AFTER_BAD_MS) mark.shown = true;
    if (!bad && now - mark.since >= HIDE_AFTER_GOOD_MS) mark.shown = false;
  }

  /** Drops the marks of everyone not named. */
  keepOnly(identities: ReadonlySet<string>) {
    for (const identity of [...this.marks.keys()])
      if (!identities.has(identity)) this.marks.delete(identity);
  }

  unstableFlag(identity: string) {
    return this.marks.get(identity)?.shown ?? false;
  }

  clear() {
    this.marks.clear();
  }
}
