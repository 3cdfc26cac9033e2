import { useCallback, useEffect, useRef, useState } from "react";
import { voiceNodeLabels } from "../../voice/serverDialog";
import type { NodesApi } from "../../voice/serverDialog/useVoiceNodes";

interface Label {
  channelId: string;
  text: string | null;
}

/**
 * Where the user's voice is served from, in words, for the voice bar. Read when the link
 * comes up and whenever `refresh` asks; a failed read keeps what was known.
 */
export function useVoiceServerLabel(
  api: NodesApi,
  channelId: string | null,
  connected: boolean,
): { label: string | null; refresh: () => void } {
  const [label, setLabel] = useState<Label | null>(null);
  const current = useRef(channelId);
  current.current = channelId;

  const refresh = useCallback(() => {
    if (channelId === null) return;
    api.voiceNodes(channelId).then(
      ({ nodes }) => {
        // An answer about the channel the user already left is no news.
        if (current.current !== channelId) return;
        const at = nodes.findIndex((node) => node.current);
        setLabel({
          channelId,
          text: at < 0 ? null : voiceNodeLabels(nodes)[at],
        });
      },
      () => {},
    );
  }, [api, channelId]);

  useEffect(() => {
    if (connected) refresh();
  }, [connected, refresh]);

  return {
    label: label?.channelId === channelId ? label.text : null,
    refresh,
  };
}
