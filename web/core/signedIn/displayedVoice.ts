import type { Channel } from "../records/communities";
import type { SignedInVoice } from "./features";

/**
 * What the view shows of voice: while a join is under way the pending channel appears at
 * once as connecting, with nobody in it yet, so a click answers before the token arrives.
 */
export function displayedVoice<V extends SignedInVoice>(
  voice: V,
  shown: Channel | null,
  pending: Channel | null,
): { voice: V; channel: Channel | null } {
  const disconnected = voice.state.connectionState === "disconnected";
  if (pending === null || (!disconnected && shown?.id === pending.id))
    return { voice, channel: disconnected ? null : shown };
  const state = {
    ...voice.state,
    connectionState: "connecting" as const,
    participants: [],
    micEnabled: voice.state.micWanted,
  };
  return { voice: { ...voice, state }, channel: pending };
}
