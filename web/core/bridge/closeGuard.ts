import { clearRunningMarker } from "../journal/runningMarker";
import { invokeShell, isDesktop, listenShell } from "./shell";
import { windowLabel } from "./window";

export type CloseGuard = () => Promise<void>;

/** How long a closing window waits for the guard before it exits anyway. */
export const CLOSE_GUARD_MS = 1500;

let guard: CloseGuard | null = null;
let installed = false;

/** The removal clears the guard only while it is still this one: a newer guard stays. */
export function setCloseGuard(fn: CloseGuard): () => void {
  guard = fn;
  return () => {
    if (guard === fn) guard = null;
  };
}

/** Resolves when the guard finished, failed or ran out of time, whichever comes first. */
export async function runCloseGuard(): Promise<void> {
  const current = guard;
  if (current === null) return;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeUp = new Promise<void>((resolve) => {
    timer = setTimeout(resolve, CLOSE_GUARD_MS);
  });
  const done = Promise.resolve()
    .then(current)
    .catch(() => {});
  await Promise.race([done, timeUp]);
  clearTimeout(timer);
}

async function answerCloseRequest(): Promise<void> {
  await runCloseGuard();
  // Removed before the exit, so the next start sees a clean end.
  clearRunningMarker();
  try {
    await invokeShell("exit_app");
  } catch {
    // The shell exits on its own shortly after its request.
  }
}

/** Only the main window answers the shell's close request; the overlay closes normally. */
export function installCloseHandler(): void {
  if (!isDesktop || installed || windowLabel() !== "main") return;
  installed = true;
  void listenShell<null>("app-close-requested", () => {
    void answerCloseRequest();
  });
}
