import { sendUiHeartbeat } from "../bridge";
import { subscribeJournal, type JournalEvent } from "../journal/journal";

export const HEARTBEAT_MS = 2000;
const KEEP = 300;

let started = false;

/**
 * Keeps the shell's watchdog quiet and carries the page's journal into the shell's one.
 * A beat the shell did not take keeps its events for the next one, oldest first.
 */
export function startUiHeartbeat(): void {
  if (started) return;
  started = true;
  let buffer: JournalEvent[] = [];
  subscribeJournal((event) => {
    buffer.push(event);
    if (buffer.length > KEEP) buffer = buffer.slice(-KEEP);
  });
  const tick = () => {
    const events = buffer;
    buffer = [];
    sendUiHeartbeat({
      visible: document.visibilityState === "visible",
      events,
    }).catch(() => {
      buffer = [...events, ...buffer].slice(-KEEP);
    });
  };
  tick();
  setInterval(tick, HEARTBEAT_MS);
  document.addEventListener("visibilitychange", tick);
}
