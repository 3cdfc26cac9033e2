import { useState } from "react";
import { Dialog, DialogActions, Segmented } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { CommunityDetail, Member } from "../../core/records/communities";
import { BAN_OPTIONS_DAYS, DEFAULT_BAN_DAYS, periodText } from "./periodText";
import { useSend } from "./useSend";

interface BanDialogProps {
  api: ApiClient;
  detail: Pick<CommunityDetail, "community">;
  member: Member;
  onClose: () => void;
}

const FOREVER = "forever";
const MAX_REASON = 200;

const lengthText = (days: number | null) =>
  days === null ? "навсегда" : periodText(days * 1440);

export function BanDialog({ api, detail, member, onClose }: BanDialogProps) {
  const name = member.user.display_name;
  const [days, setDays] = useState<number | null>(DEFAULT_BAN_DAYS);
  const [reason, setReason] = useState("");
  const { busy, send } = useSend(onClose);
  const ban = () =>
    send(
      () =>
        api.banMember(detail.community.id, member.user.id, reason.trim(), days),
      days === null
        ? `${name} забанен навсегда`
        : `${name} забанен на ${lengthText(days)}`,
      "Не получилось забанить",
    );

  return (
    <Dialog
      title={`Забанить: ${name}`}
      size="s"
      onClose={onClose}
      actions={
        <DialogActions
          label="Забанить"
          danger
          disabled={busy}
          onCancel={onClose}
          onConfirm={() => void ban()}
        />
      }
    >
      <div className="dialog-body admin-form">
        <p className="hint">
          {name} пропадёт из сообщества и голоса и не сможет вернуться даже по
          приглашению, пока бан не кончится или его не снимут в «Банах».
        </p>
        <div className="field">
          <span className="field-label">Срок</span>
          <Segmented
            label="Срок бана"
            value={days === null ? FOREVER : String(days)}
            options={BAN_OPTIONS_DAYS.map((d) => ({
              id: d === null ? FOREVER : String(d),
              label: lengthText(d),
            }))}
            onChange={(id) => setDays(id === FOREVER ? null : Number(id))}
          />
        </div>
        <label className="field">
          <span className="field-label">Причина (увидят модераторы)</span>
          <input
            className="input"
            value={reason}
            maxLength={MAX_REASON}
            placeholder="Необязательно"
            autoFocus
            onChange={(event) => setReason(event.target.value)}
          />
        </label>
      </div>
    </Dialog>
  );
}
