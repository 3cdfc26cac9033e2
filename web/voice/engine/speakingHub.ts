import type { SpeakingFeed } from "../../core/signedIn/features";

/** The engine's speaking flags as a feed: read on demand, told to subscribers on a change. */
export class SpeakingHub implements SpeakingFeed {
  private readonly listeners = new Set<() => void>();

  constructor(private readonly read: (identity: string) => boolean) {}

  subscribe = (handler: () => void) => {
    this.listeners.add(handler);
    return () => {
      this.listeners.delete(handler);
    };
  };

  speaking = (identity: string) => this.read(identity);

  /** Something may have started or stopped speaking: each subscriber reads again. */
  changed() {
    for (const listener of [...this.listeners]) listener();
  }
}
