import { useCallback, useEffect, useRef, useState } from "react";
import { ApiError } from "../../core/api/apiError";
import type { VoiceNodes } from "../../core/records/voice";
import type { Measurement } from "./serverHints";

const RELOAD_MS = 10_000;
const NO_CONNECTION_TEXT = "Нет связи с сервером";

export interface NodesApi {
  voiceNodes(channelId: string): Promise<VoiceNodes>;
}

/**
 * The channel's media servers, reloaded every 10 s, and each address measured once while
 * the dialog is open.
 */
export function useVoiceNodes(
  api: NodesApi,
  channelId: string,
  measure: (address: string) => Promise<number | null>,
) {
  const [nodes, setNodes] = useState<VoiceNodes | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const [times, setTimes] = useState<ReadonlyMap<string, Measurement>>(
    new Map(),
  );
  const measuring = useRef(new Set<string>());
  const alive = useRef(true);

  const reload = useCallback(async () => {
    try {
      const answer = await api.voiceNodes(channelId);
      if (!alive.current) return;
      setNodes(answer);
      setFailure(null);
      for (const { url } of answer.nodes) {
        if (measuring.current.has(url)) continue;
        measuring.current.add(url);
        void measure(url).then((ms) => {
          if (alive.current) setTimes((prev) => new Map(prev).set(url, ms));
        });
      }
    } catch (error) {
      if (alive.current)
        setFailure(
          error instanceof ApiError ? error.message : NO_CONNECTION_TEXT,
        );
    }
  }, [api, channelId, measure]);

  useEffect(() => {
    alive.current = true;
    void reload();
    const timer = setInterval(() => void reload(), RELOAD_MS);
    return () => {
      alive.current = false;
      clearInterval(timer);
    };
  }, [reload]);

  return { nodes, failure, times, reload };
}
