import { useState } from "react";
import { Dialog, DialogActions, Segmented, Select } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { AFK_TIMEOUT_MINUTES } from "../../core/api/endpoints/communities";
import type { CommunityDetail } from "../../core/records/communities";
import { useSend } from "./useSend";

interface AfkDialogProps {
  api: ApiClient;
  detail: Pick<CommunityDetail, "community" | "channels">;
  onClose: () => void;
}

const OFF = "";
const DEFAULT_MINUTES = 15;

/** Ordinary voice channels: no command, party or team channel can hold idle people. */
export const afkCandidates = (detail: Pick<CommunityDetail, "channels">) =>
  detail.channels.filter(
    (c) => c.kind === "voice" && !c.command && !c.temporary && !c.parent_id,
  );

export function AfkDialog({ api, detail, onClose }: AfkDialogProps) {
  const { community } = detail;
  const candidates = afkCandidates(detail);
  const [channelId, setChannelId] = useState(
    candidates.some((c) => c.id === community.afk_channel_id)
      ? (community.afk_channel_id ?? OFF)
      : OFF,
  );
  const [minutes, setMinutes] = useState(
    community.afk_timeout_minutes || DEFAULT_MINUTES,
  );
  const { busy, send } = useSend(onClose);
  const chosen = candidates.find((c) => c.id === channelId) ?? null;

  const save = () =>
    send(
      () => api.setAfk(community.id, chosen?.id ?? null, minutes),
      chosen ? `AFK: «${chosen.name}», через ${minutes} мин` : "AFK выключен",
      "Не получилось сохранить",
    );

  return (
    <Dialog
      title="Канал AFK"
      size="s"
      onClose={onClose}
      actions={
        <DialogActions
          label="Сохранить"
          disabled={busy}
          onCancel={onClose}
          onConfirm={() => void save()}
        />
      }
    >
      <div className="dialog-body admin-form">
        <p className="hint">
          Кто в голосе дольше порога молчит и не трогает клавиатуру с мышью,
          того перенесёт в этот канал, чтобы не занимал место в рабочем. Когда
          вернётся, в уведомлении будет кнопка «Вернуться». В игре не переносит:
          клавиатура и мышь в игре тоже считаются.
        </p>
        <div className="field">
          <span className="field-label">Канал</span>
          <Select
            aria-label="Канал AFK"
            value={channelId}
            options={[
              { value: OFF, label: "Выключено" },
              ...candidates.map((c) => ({ value: c.id, label: c.name })),
            ]}
            onChange={setChannelId}
          />
        </div>
        <div className={chosen ? "field" : "field is-disabled"}>
          <span className="field-label">Через сколько</span>
          <fieldset disabled={!chosen} className="admin-fieldset">
            <Segmented
              label="Через сколько переносить"
              value={String(minutes)}
              options={AFK_TIMEOUT_MINUTES.map((m) => ({
                id: String(m),
                label: `${m} мин`,
              }))}
              onChange={(id) => setMinutes(Number(id))}
            />
          </fieldset>
        </div>
      </div>
    </Dialog>
  );
}
