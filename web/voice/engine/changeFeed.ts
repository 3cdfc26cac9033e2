/** Subscribers told that something they read may have changed; each reads again. */
export class ChangeFeed {
  private readonly listeners = new Set<() => void>();

  subscribe = (handler: () => void) => {
    this.listeners.add(handler);
    return () => {
      this.listeners.delete(handler);
    };
  };

  changed() {
    for (const listener of [...this.listeners]) listener();
  }
}
