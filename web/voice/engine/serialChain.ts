/** Runs asynchronous steps one after another; a failed step does not stop the next ones. */
export class SerialChain {
  private tail: Promise<void> = Promise.resolve();

  run(step: () => Promise<void>): Promise<void> {
    const next = this.tail.then(() => step());
    this.tail = next.catch(() => {});
    return next;
  }
}
