import { lazy, use, type ComponentType } from "react";

/** A part of the page whose download failed: only reloading the page brings it back. */
export class PartLoadError extends Error {
  constructor(cause: unknown) {
    super(cause instanceof Error ? cause.message : String(cause));
    this.name = "PartLoadError";
  }
}

export interface LazyPart<M> {
  /** Starts the download without waiting for it (prefetch). */
  prefetch(): void;
  /** The module, inside a render: suspends the caller until it is there. */
  use(): M;
  /** A component of the module, rendered once the module is there. */
  component<P extends object>(
    pick: (module: M) => ComponentType<P>,
  ): ComponentType<P>;
}

/**
 * A part of the page downloaded when first needed. Its hooks are called through `use()`:
 * the first call suspends the component (a Suspense boundary shows the wait), later calls
 * return the module at once, so the hook order never changes.
 */
export function lazyPart<M>(load: () => Promise<M>): LazyPart<M> {
  let loading: Promise<M> | null = null;
  const start = () =>
    (loading ??= load().catch((error: unknown) => {
      throw new PartLoadError(error);
    }));
  return {
    prefetch: () => void start().catch(() => {}),
    use: () => use(start()),
    component: (pick) =>
      lazy(() => start().then((module) => ({ default: pick(module) }))),
  };
}
