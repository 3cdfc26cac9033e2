import type { Community } from "../records/communities";

export const AFK_POLL_MS = 30000;

/**
 * How long the user has been idle: the shorter of the page's own idle time and the system's
 * (which sees input to a game too), and never longer than since the user last spoke.
 */
export function idleMs(
  now: number,
  lastInput: number,
  systemIdleSeconds: number | null,
  lastSpeech: number,
): number {
  const local = now - lastInput;
  const idle =
    systemIdleSeconds === null
      ? local
      : Math.min(systemIdleSeconds * 1000, local);
  return Math.max(0, Math.min(idle, now - lastSpeech));
}

export function shouldGoAfk(
  community: Community | null,
  voiceChannelId: string | null,
  idle: number,
): boolean {
  if (!community?.afk_channel_id || !community.afk_timeout_minutes)
    return false;
  if (voiceChannelId === null || voiceChannelId === community.afk_channel_id)
    return false;
  return idle >= community.afk_timeout_minutes * 60000;
}
