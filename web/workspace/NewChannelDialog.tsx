import { useState } from "react";
import type { ApiClient } from "../core/api/apiClient";
import type { Channel } from "../core/records/communities";
import { parseUserLimit } from "./channelMap/userLimit";
import { Segmented } from "../kit";
import { ChannelDialogFrame } from "./ChannelDialogFrame";
import { ChannelNameField } from "./ChannelNameField";
import { UserLimitField } from "./UserLimitField";

type Kind = Channel["kind"];

interface NewChannelDialogProps {
  api: ApiClient;
  communityId: string;
  initialKind: Kind;
  onClose: () => void;
  onError: (error: unknown) => void;
}

const KINDS = [
  { id: "voice", label: "Голосовой" },
  { id: "text", label: "Текстовый" },
] as const;

export function NewChannelDialog({
  api,
  communityId,
  initialKind,
  onClose,
  onError,
}: NewChannelDialogProps) {
  const [kind, setKind] = useState<Kind>(initialKind);
  const [name, setName] = useState("");
  const [limitText, setLimitText] = useState("");
  // A text channel has no limit, whatever the field held before the switch.
  const limit = kind === "voice" ? parseUserLimit(limitText) : 0;
  const ready = name.trim() !== "" && limit !== null;

  const submit = async () => {
    if (!ready) return;
    try {
      await api.createChannel(communityId, name, kind, limit);
      onClose();
    } catch (error) {
      onError(error);
    }
  };

  return (
    <ChannelDialogFrame
      title="Новый канал"
      submitLabel="Создать"
      formClassName="new-channel"
      ready={ready}
      onSubmit={submit}
      onClose={onClose}
    >
      <Segmented
        label="Тип канала"
        options={KINDS}
        value={kind}
        onChange={setKind}
      />
      <ChannelNameField value={name} onChange={setName} autoFocus />
      {kind === "voice" && (
        <UserLimitField value={limitText} onChange={setLimitText} />
      )}
    </ChannelDialogFrame>
  );
}
