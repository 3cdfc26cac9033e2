import { ApiError } from "../api/apiError";

// The only module that touches the desktop shell's page-side API. Everything else goes
// through the bridge's functions, each of which also knows what to do in a browser.

export type Unlisten = () => void;

export interface ShellMessage<T> {
  event: string;
  payload: T;
}

export interface ShellInvokeOptions {
  headers?: Record<string, string>;
}

export interface ShellWindow {
  readonly label: string;
  minimize(): Promise<unknown>;
  toggleMaximize(): Promise<unknown>;
  isMaximized(): Promise<boolean>;
  close(): Promise<unknown>;
  startDragging(): Promise<unknown>;
  requestUserAttention(kind: string): Promise<unknown>;
  onResized(fn: () => void): Promise<Unlisten>;
}

export interface ShellPageApi {
  invoke(
    name: string,
    args?: Record<string, unknown> | Uint8Array | ArrayBuffer,
    options?: ShellInvokeOptions,
  ): Promise<unknown>;
  listen<T>(
    event: string,
    handler: (message: ShellMessage<T>) => void,
  ): Promise<Unlisten>;
  emit(event: string, payload: unknown): Promise<unknown>;
  emitTo(label: string, event: string, payload: unknown): Promise<unknown>;
  readonly window: ShellWindow;
  readonly app: { readonly name: string; version(): Promise<string> };
}

declare global {
  interface Window {
    __PELK__?: ShellPageApi;
  }
}

/** Fixed when the page loads: the shell injects its API before any script runs. */
export const isDesktop: boolean =
  typeof window !== "undefined" && "__PELK__" in window;

function pageApi(): ShellPageApi {
  const api = window.__PELK__;
  if (!api) throw new ApiError("Доступно только в приложении", 0);
  return api;
}

/** The shell answers failures with a text meant for the user; it is kept as it came. */
export function shellError(reason: unknown): ApiError {
  if (reason instanceof ApiError) return reason;
  if (reason instanceof Error) return new ApiError(reason.message, 0);
  if (typeof reason === "string") return new ApiError(reason, 0);
  return new ApiError(JSON.stringify(reason) ?? String(reason), 0);
}

export async function invokeShell<T>(
  name: string,
  args?: Record<string, unknown> | Uint8Array,
  options?: ShellInvokeOptions,
): Promise<T> {
  try {
    return (await pageApi().invoke(name, args, options)) as T;
  } catch (reason) {
    throw shellError(reason);
  }
}

export function listenShell<T>(
  event: string,
  fn: (payload: T) => void,
): Promise<Unlisten> {
  return pageApi().listen<T>(event, (message) => fn(message.payload));
}

export async function emitToWindow(
  label: string,
  event: string,
  payload: unknown,
): Promise<void> {
  try {
    await pageApi().emitTo(label, event, payload);
  } catch (reason) {
    throw shellError(reason);
  }
}

export function shellWindow(): ShellWindow {
  return pageApi().window;
}

export function shellVersion(): Promise<string> {
  return pageApi().app.version();
}

const nothing: Unlisten = () => {};

/** For listeners that exist only on the desktop: the browser gets a removal that does nothing. */
export function noListener(): Promise<Unlisten> {
  return Promise.resolve(nothing);
}

/**
 * Listeners are registered asynchronously; a component that unmounts before the removal
 * arrives must still remove the listener once it does.
 */
export function removalOf(pending: Promise<Unlisten>): Unlisten {
  let removed = false;
  let remove: Unlisten | null = null;
  pending.then(
    (fn) => {
      if (removed) fn();
      else remove = fn;
    },
    () => {},
  );
  return () => {
    removed = true;
    remove?.();
    remove = null;
  };
}
