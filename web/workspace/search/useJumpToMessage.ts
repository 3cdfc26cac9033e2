import { useCallback, useEffect, useRef, useState } from "react";
import { toast } from "../../kit";
import type { RealtimeState } from "../../core/realtime";
import type { Channel } from "../../core/records/communities";
import type { ChatFocus } from "../../chat/chatTypes";
import { jumpStep, type JumpJob, type JumpTarget } from "./jumpStep";

/** The message to scroll to; a new key shows the same message again. */
export interface FoundMessage extends ChatFocus {
  channelId: string;
  key: number;
}

type JumpWs = Pick<
  RealtimeState,
  | "selectedId"
  | "select"
  | "detail"
  | "textChannelId"
  | "messages"
  | "loadOlder"
>;

/**
 * Opens a found channel, and for a message pages back through the channel's history until
 * it is loaded, then hands it to the chat to scroll to.
 */
export function useJumpToMessage(
  ws: JumpWs,
  onChannel: (channel: Channel) => void,
) {
  const [job, setJob] = useState<JumpJob | null>(null);
  const [found, setFound] = useState<FoundMessage | null>(null);
  const lastKey = useRef(0);
  const onChannelRef = useRef(onChannel);
  onChannelRef.current = onChannel;

  const { selectedId, detail, textChannelId, messages, select, loadOlder } = ws;

  const jump = useCallback(
    (target: JumpTarget) => {
      setFound(null);
      setJob({ target, opened: false, pages: 0 });
      if (selectedId !== target.communityId) select(target.communityId);
    },
    [selectedId, select],
  );

  useEffect(() => {
    if (!job) return;
    const step = jumpStep(job, { selectedId, detail, textChannelId, messages });
    switch (step.kind) {
      case "wait":
        return;
      case "drop":
        if (step.toast) toast(step.toast, { kind: "error" });
        return setJob(null);
      case "open":
        onChannelRef.current(step.channel);
        return setJob(step.keep ? { ...job, opened: true } : null);
      case "found":
        lastKey.current += 1;
        setFound({
          id: step.id,
          channelId: job.target.channelId,
          key: lastKey.current,
        });
        return setJob(null);
      case "older":
        setJob({ ...job, pages: job.pages + 1 });
        return loadOlder();
    }
  }, [job, selectedId, detail, textChannelId, messages, loadOlder]);

  const shown = found !== null && found.channelId === textChannelId;
  useEffect(() => {
    if (found !== null && !shown) setFound(null);
  }, [found, shown]);

  return { found: shown ? found : null, jump };
}
