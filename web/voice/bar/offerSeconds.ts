/** Whole seconds left of an offered place; never below zero. */
export const offerSeconds = (until: number, now: number) =>
  Math.max(0, Math.ceil((until - now) / 1000));
