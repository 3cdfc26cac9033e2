import type {
  ReadyAnswerState,
  ReadyCheck,
  ReadyDisplayState,
} from "./readyCheckRecord";
import {
  readyParticipantState,
  readyStatus,
  readyTally,
  type ReadyStatus,
  type ReadyTally,
} from "./readyTally";

/** After this long a "some" result is old news: managers are offered a fresh check. */
export const READY_STALE_MS = 300_000;
const ALL_READY_SHOWN_MS = 8_000;
const RESULT_SHOWN_MS = 4_000;
const LATE_SECONDS = 10;
const RED_SECONDS = 5;

export interface ReadyCheckView {
  check: ReadyCheck;
  status: ReadyStatus;
  msLeft: number;
  secondsLeft: number;
  totalMs: number;
  /** The user's display state, or null when the user is not asked. */
  mine: ReadyDisplayState | null;
  byMe: boolean;
  late: boolean;
  red: boolean;
  /** Seconds from the start to the end, at least 1. */
  took: number;
  sinceEnd: number;
  tally: ReadyTally;
}

interface LocalSpan {
  start: number;
  end: number;
  /** The user's state in the last copy of this check. */
  mine: ReadyAnswerState | null;
}

/**
 * The page's memory of ready checks, on the local clock. A check's span is fixed when its id
 * is first seen, from the service's own difference between deadline and "now", so a local
 * clock that is off does not change how long the countdown runs.
 */
export class ReadyCheckTracker {
  private readonly spans = new Map<string, LocalSpan>();
  private current: ReadyCheck | null = null;
  private endedAt: number | null = null;
  private closedId: string | null = null;
  private readonly lateRung = new Set<string>();

  constructor(private readonly meId: string) {}

  private stateOfMe(check: ReadyCheck): ReadyAnswerState | null {
    return (
      check.participants.find((p) => p.user_id === this.meId)?.state ?? null
    );
  }

  /** Takes a copy received at local time t; true when the user has just been asked. */
  receive(check: ReadyCheck, t: number): boolean {
    let span = this.spans.get(check.id);
    if (!span) {
      const serviceNow = Date.parse(check.now ?? check.started_at);
      const end = t + (Date.parse(check.deadline) - serviceNow);
      span = { start: end - check.seconds * 1000, end, mine: null };
      this.spans.set(check.id, span);
      this.endedAt = null;
      this.closedId = null;
    }
    const mine = this.stateOfMe(check);
    const asked = mine === "pending" && !check.done && span.mine !== "pending";
    span.mine = mine;
    this.current = check;
    if (check.done) this.endedAt ??= t;
    return asked;
  }

  /** Hides the current check until a check with another id arrives. */
  close(): void {
    this.closedId = this.current?.id ?? null;
  }

  /** The check still running in the channel, the one an answer goes to. */
  running(channelId: string | null, now: number): ReadyCheck | null {
    const view = this.view(channelId, now);
    return view?.status === "run" ? view.check : null;
  }

  view(channelId: string | null, now: number): ReadyCheckView | null {
    const check = this.current;
    if (!check || check.channel_id !== channelId || this.closedId === check.id)
      return null;
    const span = this.spans.get(check.id)!;
    const ended = check.done || now >= span.end;
    const anchor = this.endedAt ?? span.end;
    const status = readyStatus(check, ended);
    const shownFor =
      status === "all"
        ? ALL_READY_SHOWN_MS
        : status === "cancel"
          ? RESULT_SHOWN_MS
          : Infinity;
    if (now >= anchor + shownFor) return null;

    const msLeft = Math.max(0, span.end - now);
    const secondsLeft = Math.ceil(msLeft / 1000);
    const own = this.stateOfMe(check);
    const mine = own === null ? null : readyParticipantState(own, ended);
    const running = status === "run";
    return {
      check,
      status,
      msLeft,
      secondsLeft,
      totalMs: check.seconds * 1000,
      mine,
      byMe: check.by_id === this.meId,
      late: running && mine === "pending" && secondsLeft <= LATE_SECONDS,
      red: running && secondsLeft <= RED_SECONDS,
      took: Math.max(1, Math.round((anchor - span.start) / 1000)),
      sinceEnd: ended ? Math.max(0, now - anchor) : 0,
      tally: readyTally(check, ended),
    };
  }

  /** True once per check, the first time its view turns late. */
  takeLateCue(view: ReadyCheckView | null): boolean {
    if (!view?.late || this.lateRung.has(view.check.id)) return false;
    this.lateRung.add(view.check.id);
    return true;
  }
}
