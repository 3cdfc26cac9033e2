// The length last chosen per channel, so the next check there is offered the same.

export const READY_SECONDS_CHOICES = [15, 30, 60] as const;
const READY_SECONDS_KEY = "pelk:ready-seconds";
const DEFAULT_READY_SECONDS = 30;

/** The stored map; unreadable storage or a damaged value reads as empty. */
function stored(): Record<string, unknown> {
  try {
    const value: unknown = JSON.parse(
      localStorage.getItem(READY_SECONDS_KEY) ?? "{}",
    );
    return typeof value === "object" && value !== null && !Array.isArray(value)
      ? (value as Record<string, unknown>)
      : {};
  } catch {
    return {};
  }
}

export function loadReadySeconds(channelId: string): number {
  const value = stored()[channelId];
  return (READY_SECONDS_CHOICES as readonly unknown[]).includes(value)
    ? (value as number)
    : DEFAULT_READY_SECONDS;
}

export function storeReadySeconds(channelId: string, seconds: number): void {
  try {
    localStorage.setItem(
      READY_SECONDS_KEY,
      JSON.stringify({ ...stored(), [channelId]: seconds }),
    );
  } catch {
    // Without storage the next check is simply offered the default length.
  }
}
