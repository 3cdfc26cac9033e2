import { normalizeBase } from "./bases";
import { checkHealth, type HealthCheck } from "./health";
import { pickHealthyBase } from "./pickHealthyBase";

const RECHECK_PAUSE_MS = 5000;

export type BaseListener = (base: string) => void;

// Holds the API base in use and moves to a healthy one when the current base stops answering.
export class ServerSwitcher {
  readonly bases: readonly string[];
  private readonly check: HealthCheck;
  private current: string;
  private checking: Promise<string> | null = null;
  private checkedAt = -Infinity;
  private readonly listeners = new Set<BaseListener>();

  constructor(
    initial: string,
    bases: readonly string[] = [],
    check: HealthCheck = checkHealth,
  ) {
    this.bases = bases;
    this.check = check;
    const base = normalizeBase(initial);
    this.current = bases.length === 0 || bases.includes(base) ? base : bases[0];
  }

  get base(): string {
    return this.current;
  }

  get switchable(): boolean {
    return this.bases.length > 1;
  }

  use(base: string): void {
    this.set(normalizeBase(base));
  }

  onChange(listener: BaseListener): () => void {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  }

  recheck(failed?: string): Promise<string> {
    // A failure on a base we already left says nothing about the current one.
    if (!this.switchable || (failed !== undefined && failed !== this.current)) {
      return Promise.resolve(this.current);
    }
    if (this.checking) return this.checking;
    // A burst of failing requests must not turn into a burst of health checks.
    if (
      failed !== undefined &&
      Date.now() - this.checkedAt < RECHECK_PAUSE_MS
    ) {
      return Promise.resolve(this.current);
    }
    this.checking = pickHealthyBase(this.bases, this.check).then((found) => {
      this.checking = null;
      this.checkedAt = Date.now();
      if (found !== null) this.set(found);
      return this.current;
    });
    return this.checking;
  }

  set(base: string): void {
    if (base === this.current) return;
    this.current = base;
    for (const listener of [...this.listeners]) listener(base);
  }
}
