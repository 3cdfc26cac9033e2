import { useCallback, useReducer, useRef } from "react";
import type { RealtimeState } from "../../core/realtime";
import type { Channel } from "../../core/records/communities";
import {
  initialNav,
  workspaceNav,
  type WorkspaceNavMessage,
} from "./workspaceNav";

/**
 * A navigation move as the layout's controls ask for it: the pure message plus what the
 * realtime state and the voice must do alongside (select a community, open a channel, join).
 */
export type WorkspaceGo =
  | Exclude<WorkspaceNavMessage, { type: "textChannel" | "join" | "voice" }>
  | { type: "community"; id: string }
  | { type: "textChannel"; channelId: string; communityId?: string | null }
  | { type: "join"; channel: Channel };

interface NavArgs {
  ws: Pick<RealtimeState, "select" | "openTextChannel">;
  onJoinVoice: (channel: Channel) => void;
  /** The voice channel the user is in now, or null. */
  voiceChannelId: string | null;
}

/** The workspace's navigation state and the one way to move it. */
export function useWorkspaceNav({ ws, onJoinVoice, voiceChannelId }: NavArgs) {
  const [nav, dispatch] = useReducer(workspaceNav, voiceChannelId, initialNav);
  // Voice comes and goes outside the workspace (a rejoin, a kick, a queue's offer): the
  // navigation learns of it while rendering, so no frame shows the stale view.
  if (nav.voiceChannelId !== voiceChannelId)
    dispatch({ type: "voice", channelId: voiceChannelId });

  const live = useRef({ ws, onJoinVoice });
  live.current = { ws, onJoinVoice };
  const go = useCallback((move: WorkspaceGo) => {
    const { ws, onJoinVoice } = live.current;
    switch (move.type) {
      case "community":
        dispatch({ type: "leaveHome" });
        ws.select(move.id);
        return;
      case "textChannel":
        dispatch({ type: "textChannel" });
        if (move.communityId != null) ws.select(move.communityId);
        ws.openTextChannel(move.channelId);
        return;
      case "join":
        onJoinVoice(move.channel);
        dispatch({ type: "join" });
        return;
      default:
        dispatch(move);
    }
  }, []);
  return { nav, go };
}
