import { ConfirmDialog, toast } from "../kit";
import type { ApiClient } from "../core/api/apiClient";
import type { RealtimeState } from "../core/realtime";

interface LeaveCommunityConfirmProps {
  api: ApiClient;
  ws: Pick<RealtimeState, "select" | "refreshCommunities" | "reportError">;
  community: { id: string; name: string };
  meId: string;
  /** The user's voice channel belongs to this community: leaving it ends the call. */
  inVoiceHere: boolean;
  onLeaveVoice: () => void;
  onClose: () => void;
}

/** Asks before leaving a community, then leaves it and lets the rail and the map follow. */
export function LeaveCommunityConfirm({
  api,
  ws,
  community,
  meId,
  inVoiceHere,
  onLeaveVoice,
  onClose,
}: LeaveCommunityConfirmProps) {
  const leave = async () => {
    try {
      await api.removeMember(community.id, meId);
    } catch (error) {
      onClose();
      ws.reportError(error);
      return;
    }
    if (inVoiceHere) onLeaveVoice();
    onClose();
    ws.select(null);
    await ws.refreshCommunities().catch(ws.reportError);
    toast(`Вы вышли из «${community.name}»`, { kind: "success" });
  };
  return (
    <ConfirmDialog
      title={`Покинуть «${community.name}»?`}
      confirmLabel="Покинуть"
      cancelLabel="Остаться"
      danger
      onConfirm={() => void leave()}
      onCancel={onClose}
    >
      <p className="dialog-text">
        Сообщество пропадёт из списка слева
        {inVoiceHere && ", а вы выйдете из голосового канала"}. Вернуться можно
        только по новому приглашению.
      </p>
    </ConfirmDialog>
  );
}
