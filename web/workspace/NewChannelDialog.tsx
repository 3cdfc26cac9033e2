import { useId, useState, type FormEvent } from "react";
import { Dialog } from "../kit";
import type { ApiClient } from "../core/api/apiClient";
import type { Channel } from "../core/records/communities";
import { parseUserLimit } from "./channelMap/userLimit";
import { Segmented } from "../kit/gallery/Segmented";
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
  const formId = useId();
  const nameId = useId();
  const [kind, setKind] = useState<Kind>(initialKind);
  const [name, setName] = useState("");
  const [limitText, setLimitText] = useState("");
  // A text channel has no limit, whatever the field held before the switch.
  const limit = kind === "voice" ? parseUserLimit(limitText) : 0;
  const ready = name.trim() !== "" && limit !== null;

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!ready) return;
    try {
      await api.createChannel(communityId, name, kind, limit);
      onClose();
    } catch (error) {
      onError(error);
    }
  };

  return (
    <Dialog
      title="Новый канал"
      onClose={onClose}
      size="s"
      actions={
        <>
          <button type="button" className="button" onClick={onClose}>
            Отмена
          </button>
          <button
            type="submit"
            form={formId}
            className="button button-primary"
            disabled={!ready}
          >
            Создать
          </button>
        </>
      }
    >
      <form id={formId} className="dialog-body new-channel" onSubmit={submit}>
        <Segmented
          label="Тип канала"
          options={KINDS}
          value={kind}
          onChange={setKind}
        />
        <div className="field">
          <label className="field-label" htmlFor={nameId}>
            Название
          </label>
          <input
            id={nameId}
            className="input"
            maxLength={64}
            autoFocus
            value={name}
            onChange={(event) => setName(event.target.value)}
          />
        </div>
        {kind === "voice" && (
          <UserLimitField value={limitText} onChange={setLimitText} />
        )}
      </form>
    </Dialog>
  );
}
