import { ConfirmDialog } from "../kit";
import type { ApiClient } from "../core/api/apiClient";
import type { Channel } from "../core/records/communities";

interface DeleteChannelConfirmProps {
  api: ApiClient;
  channel: Channel;
  onClose: () => void;
  /** Where a failed deletion is reported: the dialog is gone by then. */
  onError: (error: unknown) => void;
}

/** Asks before a channel goes, then deletes it; the channel map learns of it by event. */
export function DeleteChannelConfirm({
  api,
  channel,
  onClose,
  onError,
}: DeleteChannelConfirmProps) {
  return (
    <ConfirmDialog
      title={`Удалить канал «${channel.name}»?`}
      confirmLabel="Удалить"
      danger
      onConfirm={() => {
        onClose();
        api.deleteChannel(channel.id).catch(onError);
      }}
      onCancel={onClose}
    >
      <p className="dialog-text">
        {channel.kind === "voice"
          ? "Канал пропадёт у всех участников сообщества, а кто сейчас в нём, отключатся."
          : "Канал и его сообщения пропадут у всех участников сообщества."}
      </p>
    </ConfirmDialog>
  );
}
