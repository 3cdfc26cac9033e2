import { useState } from "react";
import { Dialog, DialogActions, Segmented } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { CommunityDetail, Member } from "../../core/records/communities";
import {
  DEFAULT_TIMEOUT_MIN,
  periodText,
  TIMEOUT_OPTIONS_MIN,
} from "./periodText";
import { useSend } from "./useSend";

interface TimeoutDialogProps {
  api: ApiClient;
  detail: Pick<CommunityDetail, "community">;
  member: Member;
  onClose: () => void;
}

export function TimeoutDialog({
  api,
  detail,
  member,
  onClose,
}: TimeoutDialogProps) {
  const name = member.user.display_name;
  const [minutes, setMinutes] = useState<number>(DEFAULT_TIMEOUT_MIN);
  const { busy, send } = useSend(onClose);
  const give = () =>
    send(
      () => api.timeoutMember(detail.community.id, member.user.id, minutes),
      `${name}: тайм-аут на ${periodText(minutes)}`,
      "Не получилось дать тайм-аут",
    );

  return (
    <Dialog
      title={`Тайм-аут: ${name}`}
      size="s"
      onClose={onClose}
      actions={
        <DialogActions
          label="Дать тайм-аут"
          disabled={busy}
          onCancel={onClose}
          onConfirm={() => void give()}
        />
      }
    >
      <div className="dialog-body admin-form">
        <p className="hint">
          На это время {name} сможет только видеть каналы, слушать и читать:
          микрофон выключится сам, писать будет нельзя. Снимется автоматически
          или раньше, из меню.
        </p>
        <Segmented
          label="Срок тайм-аута"
          value={String(minutes)}
          options={TIMEOUT_OPTIONS_MIN.map((m) => ({
            id: String(m),
            label: periodText(m),
          }))}
          onChange={(id) => setMinutes(Number(id))}
        />
      </div>
    </Dialog>
  );
}
