import type { VoiceToken } from "../../core/records/voice";
import { drawInRange, type DelayRange } from "../engine/backoff";
import { isRefusal } from "./disconnectReasons";
import { probeMediaServer } from "./probeMediaServer";
import { FAILOVER_TIMING } from "./timing";

export interface FailoverTarget {
  /** The media server's WebSocket address. */
  url: string;
  token: string;
  /** The channel's servers; may be empty. */
  urls: string[];
}

export interface FailoverHooks {
  /** A fresh token for the same channel, telling the service which server failed us. */
  refresh(unreachable?: string): Promise<VoiceToken>;
  /** Moves the room to the target; true when it runs there now. */
  relocate(target: FailoverTarget): Promise<boolean>;
  giveUp(): void;
  onRecovering?(recovering: boolean): void;
  onUnreachable?(address: string | null): void;
  log?(kind: string, data: Record<string, unknown>): void;
  probe?(address: string): Promise<boolean>;
}

export interface FailoverTimers {
  set(run: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

export interface FailoverEnvironment {
  now(): number;
  timers: FailoverTimers;
  random(): number;
}

const defaultEnvironment: FailoverEnvironment = {
  now: () => Date.now(),
  timers: {
    set: (run, ms) => setTimeout(run, ms),
    clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
  },
  random: Math.random,
};

type Step = "check" | "rejoin" | "verify";
type Cause = "sdk" | "suspect" | "gone";
type Answer = VoiceToken | "refused" | null;

const errorText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);

/** The servers in the order to try them: the ones after `pivot` first, `pivot` itself last. */
function probeOrder(urls: string[], pivot: string): string[] {
  const index = urls.indexOf(pivot);
  if (index < 0) return urls;
  return [...urls.slice(index + 1), ...urls.slice(0, index), pivot];
}

/**
 * Keeps one room on a working media server. The client's own reconnect gets the first
 * chance; after that the service is asked for a server (and told which one failed), and
 * when the service is unreachable as well the servers are probed directly.
 */
export class FailoverWatchdog {
  private current: FailoverTarget;
  private timer: unknown = null;
  private cause: Cause | null = null;
  private since: number | null = null;
  private failedUrl: string | null = null;
  private trustQuiet = false;
  private unverified = false;
  private apiAt: number | null = null;
  private report: string | null = null;
  private shownUnreachable = false;
  private running: Step | null = null;
  private queued: Step | null = null;
  private disposed = false;
  private readonly probe: (address: string) => Promise<boolean>;

  constructor(
    target: FailoverTarget,
    private readonly hooks: FailoverHooks,
    private readonly env: FailoverEnvironment = defaultEnvironment,
  ) {
    this.current = { ...target, urls: [...target.urls] };
    this.probe = hooks.probe ?? probeMediaServer;
  }

  get target(): FailoverTarget {
    return this.current;
  }

  get recovering(): boolean {
    return this.since !== null;
  }

  // Signals from the owner.

  reconnecting(): void {
    if (this.disposed || this.cause === "sdk" || this.cause === "gone") return;
    const before = this.cause;
    this.trouble("sdk");
    // A silence check is already on its way.
    if (before !== "suspect") this.schedule(FAILOVER_TIMING.checkMs, "check");
  }

  reconnected(): void {
    if (this.disposed || !this.recovering) return;
    this.calm();
    this.run("verify");
  }

  suspect(): void {
    if (this.disposed || this.recovering || this.trustQuiet) return;
    this.log("voice.failover.silence", { url: this.current.url });
    this.trouble("suspect");
    this.run("check");
  }

  healthy(): void {
    if (this.disposed) return;
    this.trustQuiet = false;
    if (this.cause === "suspect") this.calm();
  }

  relocateNow(): void {
    if (this.disposed) return;
    this.log("voice.failover.push", { url: this.current.url });
    if (!this.recovering) this.run("verify");
  }

  disconnected(final: boolean): void {
    if (this.disposed) return;
    if (final) {
      this.dispose();
      return;
    }
    this.trouble("gone");
    this.cancelTimer();
    this.run("rejoin");
  }

  dispose(): void {
    if (this.disposed) return;
    this.disposed = true;
    this.cancelTimer();
    if (this.recovering) this.hooks.onRecovering?.(false);
    this.since = null;
    this.cause = null;
  }

  // Common operations.

  private log(kind: string, data: Record<string, unknown>) {
    this.hooks.log?.(kind, data);
  }

  private trouble(cause: Cause) {
    this.cause = cause;
    if (this.since !== null) return;
    this.since = this.env.now();
    this.hooks.onRecovering?.(true);
  }

  private calm() {
    this.cancelTimer();
    this.failedUrl = null;
    this.cause = null;
    this.hideUnreachable();
    if (this.since === null) return;
    this.since = null;
    this.hooks.onRecovering?.(false);
  }

  private cancelTimer() {
    if (this.timer === null) return;
    this.env.timers.clear(this.timer);
    this.timer = null;
  }

  private schedule(range: DelayRange, step: Step) {
    this.cancelTimer();
    this.timer = this.env.timers.set(
      () => {
        this.timer = null;
        this.run(step);
      },
      drawInRange(range, this.env.random),
    );
  }

  private troubleTooLong() {
    return (
      this.since !== null &&
      this.env.now() - this.since >= FAILOVER_TIMING.giveUpMs
    );
  }

  private run(step: Step) {
    if (this.disposed) return;
    if (this.running) {
      this.queued = step;
      return;
    }
    this.running = step;
    void this.runNow(step).finally(() => {
      this.running = null;
      const next = this.queued;
      this.queued = null;
      if (next) this.run(next);
    });
  }

  private async runNow(step: Step) {
    if (this.cause === "gone" && this.troubleTooLong()) {
      this.giveUp("timeout");
      return;
    }
    try {
      if (step === "check") await this.check();
      else if (step === "rejoin") await this.rejoin();
      else await this.verify();
    } catch (error) {
      this.log("voice.failover.error", { step, error: errorText(error) });
    }
  }

  private ask(): Promise<Answer> {
    const report = this.report;
    this.report = null;
    return new Promise((resolve) => {
      let settled = false;
      const settle = (answer: Answer, heard: boolean) => {
        if (settled) return;
        settled = true;
        this.env.timers.clear(limit);
        if (heard) this.apiAt = this.env.now();
        resolve(answer);
      };
      const limit = this.env.timers.set(() => {
        if (settled) return;
        this.log("voice.failover.api", { error: "timeout" });
        settle(null, false);
      }, FAILOVER_TIMING.askMs);
      this.hooks.refresh(report ?? undefined).then(
        (token) => settle(token, true),
        (error: unknown) => {
          if (settled) return;
          this.log("voice.failover.api", { error: errorText(error) });
          if (isRefusal(error)) settle("refused", true);
          else settle(null, false);
        },
      );
    });
  }

  private offline() {
    if (this.since === null) return false;
    const heard = Math.max(this.since, this.apiAt ?? this.since);
    return this.env.now() - heard >= FAILOVER_TIMING.offlineMs;
  }

  private blocked(address: string) {
    this.report = address;
    this.log("voice.failover.unreachable", { url: address });
    this.shownUnreachable = true;
    this.hooks.onUnreachable?.(address);
  }

  private hideUnreachable() {
    if (!this.shownUnreachable) return;
    this.shownUnreachable = false;
    this.hooks.onUnreachable?.(null);
  }

  private urls() {
    return this.current.urls.length > 0
      ? this.current.urls
      : [this.current.url];
  }

  private adopt(token: VoiceToken) {
    this.current = {
      url: token.url,
      token: token.token,
      urls: token.urls.length > 0 ? [...token.urls] : this.current.urls,
    };
  }

  private giveUp(reason: "timeout" | "refused") {
    this.log("voice.failover.give-up", { reason, url: this.current.url });
    this.dispose();
    this.hooks.giveUp();
  }

  private async safeProbe(address: string) {
    try {
      return await this.probe(address);
    } catch {
      return false;
    }
  }

  // Steps.

  private async check() {
    if (!this.recovering) return;
    const answer = await this.ask();
    if (this.disposed || !this.recovering) return;
    if (answer === "refused") {
      // The service does not want us there; the ordinary disconnect follows.
      this.calm();
      return;
    }
    if (answer && answer.url !== this.current.url) {
      await this.move(answer, true);
      return;
    }
    if (answer) {
      this.adopt(answer);
      if (this.cause === "suspect") {
        // The service still names this server, so the quiet is the channel's own.
        this.trustQuiet = true;
        this.calm();
        return;
      }
      if (!(await this.safeProbe(this.current.url)))
        this.blocked(this.current.url);
      if (this.disposed || !this.recovering) return;
      this.schedule(FAILOVER_TIMING.recheckMs, "check");
      return;
    }
    if (this.offline()) await this.findByProbing("check");
    else this.schedule(FAILOVER_TIMING.retryMs, "check");
  }

  private async rejoin() {
    const answer = await this.ask();
    if (this.disposed) return;
    if (answer === "refused") {
      this.giveUp("refused");
      return;
    }
    if (answer) {
      await this.move(answer, true);
      return;
    }
    if (this.offline()) {
      await this.findByProbing("rejoin");
      return;
    }
    if (this.failedUrl === null) {
      await this.move(this.current, false);
      return;
    }
    this.schedule(FAILOVER_TIMING.retryMs, "rejoin");
  }

  private async verify() {
    const answer = await this.ask();
    if (this.disposed || this.recovering || answer === "refused") return;
    if (!answer) {
      if (this.unverified) this.schedule(FAILOVER_TIMING.recheckMs, "verify");
      return;
    }
    if (answer.url === this.current.url) {
      this.unverified = false;
      this.adopt(answer);
      this.hideUnreachable();
      return;
    }
    const up = await this.safeProbe(answer.url);
    if (this.disposed || this.recovering) return;
    if (up) {
      this.unverified = false;
      this.trouble("gone");
      await this.move(answer, true);
    } else {
      this.blocked(answer.url);
      this.schedule(FAILOVER_TIMING.recheckMs, "verify");
    }
  }

  private async findByProbing(step: "check" | "rejoin") {
    const order = probeOrder(this.urls(), this.failedUrl ?? this.current.url);
    const answers = await Promise.all(order.map((url) => this.safeProbe(url)));
    if (this.disposed) return;
    const up = order.filter((_, index) => answers[index]);
    this.log("voice.failover.probe", { up, of: order.length });
    if (up.length === 0) {
      this.schedule(FAILOVER_TIMING.retryMs, step);
      return;
    }
    if (this.failedUrl === null && up.includes(this.current.url)) {
      if (step === "rejoin") await this.move(this.current, false);
      else if (this.cause === "suspect") {
        this.trustQuiet = true;
        this.calm();
      } else this.schedule(FAILOVER_TIMING.recheckMs, "check");
      return;
    }
    const url = up.find((candidate) => candidate !== this.failedUrl) ?? up[0];
    await this.move(
      { url, token: this.current.token, urls: this.current.urls },
      false,
    );
  }

  private async move(target: FailoverTarget, viaApi: boolean) {
    if (this.troubleTooLong()) {
      this.giveUp("timeout");
      return;
    }
    this.log("voice.failover.move", {
      from: this.current.url,
      to: target.url,
      viaApi,
    });
    let moved = false;
    try {
      moved = await this.hooks.relocate(target);
    } catch {
      moved = false;
    }
    if (this.disposed) return;
    if (moved) {
      this.adopt(target);
      this.calm();
      // Without the service's word the choice is a guess; ask again once it can answer.
      this.unverified = !viaApi;
      if (!viaApi) this.schedule(FAILOVER_TIMING.recheckMs, "verify");
      return;
    }
    if (viaApi) {
      if (target.url === this.failedUrl) this.blocked(target.url);
      else this.report = target.url;
    }
    this.failedUrl = target.url;
    this.trouble("gone");
    this.schedule(FAILOVER_TIMING.retryMs, "rejoin");
  }
}
