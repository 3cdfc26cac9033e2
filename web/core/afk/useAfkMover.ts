import { useEffect, useRef } from "react";
import type { ApiClient } from "../api/apiClient";
import { ApiError } from "../api/apiError";
import { idleSeconds } from "../bridge";
import type { Community } from "../records/communities";
import { AFK_POLL_MS, idleMs, shouldGoAfk } from "./afkRules";

const ACTIVITY_EVENTS = [
  "pointerdown",
  "pointermove",
  "keydown",
  "wheel",
  "touchstart",
] as const;

/**
 * Asks the service to move the user to the community's AFK channel after the idle timeout;
 * the service moves the user and says so on the socket.
 */
export function useAfkMover(
  api: ApiClient,
  community: Community | null,
  voiceChannelId: string | null,
  speaking: boolean,
): void {
  const lastInput = useRef(Date.now());
  const lastSpeech = useRef(Date.now());
  const sent = useRef(false);
  const latest = useRef({ api, community, voiceChannelId, speaking });
  latest.current = { api, community, voiceChannelId, speaking };

  useEffect(() => {
    if (speaking) lastSpeech.current = Date.now();
  }, [speaking]);

  useEffect(() => {
    lastInput.current = lastSpeech.current = Date.now();
    sent.current = false;
  }, [voiceChannelId]);

  useEffect(() => {
    const touched = () => (lastInput.current = Date.now());
    for (const type of ACTIVITY_EVENTS)
      window.addEventListener(type, touched, { passive: true });
    let removed = false;
    const poll = async () => {
      const now = latest.current;
      if (now.speaking) lastSpeech.current = Date.now();
      // Without an AFK channel nothing could qualify: the shell is not even asked.
      if (
        sent.current ||
        !shouldGoAfk(now.community, now.voiceChannelId, Infinity)
      )
        return;
      const system = await idleSeconds();
      if (removed) return;
      const {
        api: client,
        community: c,
        voiceChannelId: channel,
      } = latest.current;
      const idle = idleMs(
        Date.now(),
        lastInput.current,
        system,
        lastSpeech.current,
      );
      if (!c || !shouldGoAfk(c, channel, idle)) return;
      sent.current = true;
      try {
        await client.goAfk(c.id);
      } catch (error) {
        // 409: already moved; anything else is tried again at the next poll.
        if (!(error instanceof ApiError && error.status === 409))
          sent.current = false;
      }
    };
    const timer = setInterval(() => void poll(), AFK_POLL_MS);
    return () => {
      removed = true;
      clearInterval(timer);
      for (const type of ACTIVITY_EVENTS)
        window.removeEventListener(type, touched);
    };
  }, []);
}
