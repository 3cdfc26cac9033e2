import { useEffect, useMemo, useRef, useState } from "react";
import type { ChannelRef, QueueArgs } from "../../core/signedIn/features";
import { toast } from "../../kit";
import { playSound } from "../sounds/playSound";
import { VoiceQueueCore, type QueueState } from "./voiceQueueCore";

/** The voice queue as the signed-in view uses it. */
export interface VoiceQueue {
  state: QueueState | null;
  /** The queued channel's id, or null. */
  channelId: string | null;
  ahead: number | null;
  join(channel: ChannelRef): void;
  leave(): void;
  take(): void;
  entered(channelId: string): void;
}

/**
 * Keeps the user's place in one full voice channel's queue, following the socket. A new user
 * or socket starts afresh from the stored entry.
 */
export function useVoiceQueue(args: QueueArgs): VoiceQueue {
  const live = useRef(args);
  live.current = args;
  const [state, setState] = useState<QueueState | null>(null);
  const [core, setCore] = useState<VoiceQueueCore | null>(null);
  const { api, userId, subscribe } = args;

  useEffect(() => {
    const next = new VoiceQueueCore({
      api,
      userId,
      inVoice: () => live.current.inVoice,
      enter: (channel) => live.current.enter(channel),
      quiet: () => live.current.quiet,
      onChange: setState,
      toast,
      playInvite: () => playSound("invite"),
    });
    setCore(next);
    const unsubscribe = subscribe((event) =>
      next.onEvent(event.type, event.data),
    );
    next.start();
    return () => {
      unsubscribe();
      setCore(null);
    };
  }, [api, userId, subscribe]);

  // One object while the place held stays: the channel map renders only for its own data.
  return useMemo<VoiceQueue>(
    () => ({
      state,
      channelId: state?.channel.id ?? null,
      ahead: state?.status === "waiting" ? state.ahead : null,
      join: (channel) => void core?.join(channel),
      leave: () => void core?.leave(),
      take: () => core?.take(),
      entered: (channelId) => core?.entered(channelId),
    }),
    [state, core],
  );
}
