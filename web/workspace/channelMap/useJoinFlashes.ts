import { useEffect, useRef, useState } from "react";
import type { VoiceConnection } from "../../core/signedIn/features";

export const JOIN_FLASH_MS = 900;

export const occupantKey = (channelId: string, userId: string) =>
  `${channelId}:${userId}`;

/**
 * Should the user's own row flash on reaching "connected"? A first connection and a recovery
 * do; a silent reconnection to the channel the user was already in does not.
 */
export function ownJoinFlashes(
  from: VoiceConnection,
  to: VoiceConnection,
  channelId: string | null,
  lastConnectedId: string | null,
): boolean {
  if (to !== "connected" || from === "connected" || from === "disconnected")
    return false;
  return !(from === "connecting" && lastConnectedId === channelId);
}

interface JoinFlashInput {
  meId: string;
  connection: VoiceConnection;
  voiceChannelId: string | null;
  /** "<channel id>:<user id>" of every occupant still connecting. */
  connectingKeys: readonly string[];
}

/** The occupant keys that flash right now. */
export function useJoinFlashes({
  meId,
  connection,
  voiceChannelId,
  connectingKeys,
}: JoinFlashInput): ReadonlySet<string> {
  const [flashing, setFlashing] = useState<ReadonlySet<string>>(new Set());
  const timers = useRef(new Map<string, ReturnType<typeof setTimeout>>());
  const last = useRef({
    connection,
    connectedId: null as string | null,
    connecting: new Set<string>(),
  });

  useEffect(() => {
    const map = timers.current;
    return () => map.forEach(clearTimeout);
  }, []);

  const flash = (key: string) => {
    clearTimeout(timers.current.get(key));
    setFlashing((now) => new Set(now).add(key));
    timers.current.set(
      key,
      setTimeout(() => {
        timers.current.delete(key);
        setFlashing((now) => {
          const next = new Set(now);
          next.delete(key);
          return next;
        });
      }, JOIN_FLASH_MS),
    );
  };

  useEffect(() => {
    const was = last.current;
    if (
      voiceChannelId !== null &&
      ownJoinFlashes(
        was.connection,
        connection,
        voiceChannelId,
        was.connectedId,
      )
    )
      flash(occupantKey(voiceChannelId, meId));
    if (connection === "disconnected") was.connectedId = null;
    else if (connection === "connected") was.connectedId = voiceChannelId;
    was.connection = connection;
  }, [connection, voiceChannelId, meId]);

  const keyList = connectingKeys.join("|");
  useEffect(() => {
    const now = new Set(keyList === "" ? [] : keyList.split("|"));
    for (const key of last.current.connecting)
      if (!now.has(key) && !key.endsWith(`:${meId}`)) flash(key);
    last.current.connecting = now;
  }, [keyList, meId]);

  return flashing;
}
