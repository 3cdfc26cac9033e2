import { LEAVE_LIMIT_MS } from "./timing";

/** Leaves a room without letting a dead server hold up the move to the next one. */
export async function disconnectWithin(
  room: { disconnect(): Promise<void> },
  limitMs = LEAVE_LIMIT_MS,
): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<void>((resolve) => {
    timer = setTimeout(resolve, limitMs);
  });
  try {
    await Promise.race([room.disconnect().catch(() => {}), limit]);
  } finally {
    clearTimeout(timer);
  }
}
