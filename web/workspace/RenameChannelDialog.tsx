import { useEffect, useRef, useState } from "react";
import type { ApiClient } from "../core/api/apiClient";
import type { Channel } from "../core/records/communities";
import { ChannelDialogFrame } from "./ChannelDialogFrame";
import { ChannelNameField } from "./ChannelNameField";

interface RenameChannelDialogProps {
  api: ApiClient;
  channel: Channel;
  onClose: () => void;
  onError: (error: unknown) => void;
}

export function RenameChannelDialog({
  api,
  channel,
  onClose,
  onError,
}: RenameChannelDialogProps) {
  const [name, setName] = useState(channel.name);
  const trimmed = name.trim();
  const field = useRef<HTMLInputElement>(null);

  // Focused with the old name selected, so typing replaces it.
  useEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, []);

  const save = async () => {
    if (trimmed === "" || trimmed === channel.name) return onClose();
    try {
      await api.updateChannel(channel.id, { name: trimmed });
      onClose();
    } catch (error) {
      onError(error);
    }
  };

  return (
    <ChannelDialogFrame
      title="Переименовать канал"
      ready={trimmed !== ""}
      onSubmit={save}
      onClose={onClose}
    >
      <ChannelNameField value={name} onChange={setName} inputRef={field} />
    </ChannelDialogFrame>
  );
}
