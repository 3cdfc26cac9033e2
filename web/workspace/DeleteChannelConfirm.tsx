import { ConfirmDialog } from "../kit";
import type { Channel } from "../core/records/communities";

interface DeleteChannelConfirmProps {
  channel: Channel;
  onConfirm: () => void;
  onCancel: () => void;
}

export function DeleteChannelConfirm({
  channel,
  onConfirm,
  onCancel,
}: DeleteChannelConfirmProps) {
  return (
    <ConfirmDialog
      title={`Удалить канал «${channel.name}»?`}
      confirmLabel="Удалить"
      danger
      onConfirm={onConfirm}
      onCancel={onCancel}
    >
      <p className="dialog-text">
        {channel.kind === "voice"
          ? "Канал пропадёт у всех участников сообщества, а кто сейчас в нём, отключатся."
          : "Канал и его сообщения пропадут у всех участников сообщества."}
      </p>
    </ConfirmDialog>
  );
}
