import { useMemo, useRef } from "react";
import type { Channel } from "../../core/records/communities";
import type { SignedInVoice } from "../../core/signedIn/features";
import type { RealtimeState } from "../../core/realtime";
import { ChannelMap } from "../channelMap/ChannelMap";
import { useWorkspace } from "../workspaceContext";
import type { WorkspaceDialog, WorkspaceView } from "../workspaceTypes";

type ChannelDialogName = Extract<WorkspaceDialog, { channel: Channel }>["name"];

/** One `value` for as long as `key` holds: the one of the render in which the key last moved. */
function useKeptWhile<T>(value: T, key: readonly unknown[]): T {
  const latest = useRef(value);
  latest.current = value;
  return useMemo(() => latest.current, key);
}

/**
 * The realtime state as the map reads it: one object while the community, the open text
 * channel and its unread marks stay (its actions never change).
 */
function useMapWs(ws: RealtimeState): RealtimeState {
  const { detail, textChannelId, unread, mentions } = ws;
  return useKeptWhile(ws, [detail, textChannelId, unread, mentions]);
}

/**
 * The call as the map shows it: one object while who is in the room, their microphones and
 * sound, and the connection stay. Speaking reaches the rows through the engine's feed.
 */
function useMapVoice(voice: SignedInVoice): SignedInVoice {
  const { connectionState, deafened, participants } = voice.state;
  const shown = JSON.stringify([
    connectionState,
    deafened,
    participants.map((p) => [p.identity, p.name, p.micEnabled, p.deafened]),
  ]);
  return useKeptWhile(voice, [shown]);
}

/** The open community's channels, wired to the navigation and the channel dialogs. */
export function WorkspaceChannelMap() {
  const w = useWorkspace();
  const latest = useRef(w);
  latest.current = w;
  // Handlers that keep their identity and act with the workspace as it is at the click.
  const on = useMemo(() => {
    const channelDialog = (name: ChannelDialogName) => (channel: Channel) =>
      latest.current.openDialog({ name, channel });
    return {
      view: (view: WorkspaceView) => latest.current.go({ type: "view", view }),
      join: (channel: Channel) => latest.current.join(channel),
      addChannel: (kind: Channel["kind"]) =>
        latest.current.openDialog({ name: "channel", kind }),
      invite: (channel?: Channel) => latest.current.openInvite(channel ?? null),
      rename: channelDialog("rename"),
      remove: channelDialog("delete"),
      limit: channelDialog("limit"),
      access: channelDialog("access"),
      call: (channel: Channel) => latest.current.events.openCall(channel),
      party: () => latest.current.workspacePeople.onParty?.(),
    };
  }, []);
  const ws = useMapWs(w.ws);
  const voice = useMapVoice(w.voice);
  if (!w.detail) return null;
  return (
    <ChannelMap
      api={w.api}
      me={w.me}
      ws={ws}
      voice={voice}
      voiceChannelId={w.ownVoiceChannelId}
      view={w.nav.view}
      onView={on.view}
      onJoinVoice={on.join}
      onAddChannel={on.addChannel}
      onInvite={w.canInvite ? on.invite : undefined}
      onRenameChannel={on.rename}
      onDeleteChannel={on.remove}
      onLimit={on.limit}
      onAccess={on.access}
      queue={w.queue}
      side={w.side}
      typingIn={w.typingIn}
      chatOnScreen={w.chatOnScreen}
      selection={w.workspacePeople.selection}
      onParty={w.workspacePeople.onParty ? on.party : undefined}
      onCall={w.canCall ? on.call : undefined}
    />
  );
}
