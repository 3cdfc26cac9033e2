import { useEffect, useState } from "react";
import type { EventInvite } from "../../core/records/events";

const SETTLE_MS = 250;

/**
 * How many of those called cannot see the channel, asked once the choice settles; a failed
 * question counts as none, and an answer about an earlier choice is dropped.
 */
export function useReach(
  reach: (invite: EventInvite, channelId: string) => Promise<number>,
  invite: EventInvite,
  channelId: string | null,
): number {
  const [blind, setBlind] = useState(0);
  const key = JSON.stringify(invite);
  useEffect(() => {
    setBlind(0);
    if (channelId === null) return;
    let current = true;
    const timer = setTimeout(() => {
      reach(JSON.parse(key) as EventInvite, channelId).then(
        (n) => current && setBlind(n),
        () => current && setBlind(0),
      );
    }, SETTLE_MS);
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [reach, key, channelId]);
  return blind;
}
