import { useEffect, type ReactNode } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import { hasPermission } from "../../core/permissions";
import type { RealtimeState } from "../../core/realtime";
import type { Channel } from "../../core/records/communities";
import type { VoiceEngine } from "../../voice";
import { bindingLabel } from "../../voice/hotkeys";
import { overlayReadyOf } from "./overlayReady";
import { ReadyAnswerCard, type ReadyKeys } from "./ReadyAnswerCard";
import { loadReadySeconds } from "./readySeconds";
import { ReadyStartButton } from "./ReadyStartButton";
import { ReadyStatusCard } from "./ReadyStatusCard";
import { useOverlayReady } from "./useOverlayReady";
import { useReadyCheck, type ReadyCheckHandle } from "./useReadyCheck";
import "./readyCheck.css";

interface WorkspaceReadyArgs {
  api: ApiClient;
  ws: RealtimeState;
  meId: string;
  voice: VoiceEngine | null;
  /** The channel the user is in, when in voice. */
  voiceChannel: Channel | null;
  /** The voice room is the view on screen. */
  inRoom: boolean;
  /** The user's permission mask in the community on screen. */
  perms: number;
  /** How many people the voice room shows. */
  stageCount: number;
  overlayOpen: boolean;
}

export interface WorkspaceReady {
  ready: ReadyCheckHandle;
  /** For the voice room's header, while the user may start a check and none runs. */
  start: ReactNode;
  /** For the voice room's ready slot, while there is a check to show. */
  strip: ReactNode;
  /** For the main area, while the user has a question or a result to see. */
  answer: ReactNode;
}

const labelOf = (binding: string | null | undefined) =>
  binding ? bindingLabel(binding) : null;

/** The ready check of the user's voice channel, wired into the workspace's places. */
export function useWorkspaceReadyCheck({
  api,
  ws,
  meId,
  voice,
  voiceChannel,
  inRoom,
  perms,
  stageCount,
  overlayOpen,
}: WorkspaceReadyArgs): WorkspaceReady {
  const channelId = voiceChannel?.id ?? null;
  const ready = useReadyCheck(api, ws.subscribe, channelId, meId);
  const { view } = ready;

  useEffect(() => {
    if (!voice) return;
    voice.setReadyKeyHandler(ready.answer);
    return () => voice.setReadyKeyHandler(null);
  }, [voice?.setReadyKeyHandler, ready.answer]);

  const keys: ReadyKeys = {
    ready: labelOf(voice?.state.hotkeys.ready),
    notReady: labelOf(voice?.state.hotkeys.notReady),
  };
  useOverlayReady(
    overlayReadyOf(view, voiceChannel !== null, keys),
    overlayOpen,
    ready.answer,
  );

  const detail = ws.detail;
  const canStart =
    voiceChannel !== null &&
    detail?.community.id === voiceChannel.community_id &&
    hasPermission(perms, "ready_check");
  const running = view?.status === "run";

  const start =
    voiceChannel && canStart && !running ? (
      <ReadyStartButton
        alone={stageCount < 2}
        seconds={loadReadySeconds(voiceChannel.id)}
        onStart={ready.start}
      />
    ) : null;

  const strip = view ? (
    <ReadyStatusCard
      view={view}
      meId={meId}
      canManage={view.byMe || canStart}
      onCancel={ready.cancel}
      onAgain={ready.again}
      onClose={ready.close}
    />
  ) : null;

  const starter = detail?.members?.find(
    (m) => m.user.id === view?.check.by_id,
  )?.user;
  const asked =
    view !== null &&
    voiceChannel !== null &&
    view.mine !== null &&
    view.mine !== "left" &&
    !view.byMe &&
    (running || !inRoom);
  const answer = asked ? (
    <ReadyAnswerCard
      view={view}
      channelName={voiceChannel.name}
      inRoom={inRoom}
      keys={keys}
      byAvatar={{
        id: view.check.by_id,
        name: starter?.display_name ?? view.check.by,
        url: starter?.avatar_url ?? null,
        pelkin: starter?.pelkin ?? null,
      }}
      onAnswer={ready.answer}
      onClose={ready.close}
    />
  ) : null;

  return { ready, start, strip, answer };
}
