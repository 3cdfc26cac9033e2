import { useState } from "react";
import { Dialog, Icon, Segmented, Spinner } from "../kit";
import type { ApiClient } from "../core/api/apiClient";
import { buildWebLink } from "../core/links/appLink";
import type { Channel } from "../core/records/communities";
import { copyToClipboard } from "../core/results";
import { useFreshInvite } from "./useFreshInvite";

interface InviteDialogProps {
  api: ApiClient;
  communityId: string;
  /** A voice channel the invite may lead straight into. */
  channel: Pick<Channel, "id" | "name"> | null;
  onClose: () => void;
}

type Target = "channel" | "community";

const TARGETS = [
  { id: "channel", label: "В этот канал" },
  { id: "community", label: "В сообщество" },
] as const;

const EVERYWHERE =
  "Можно гостем прямо в браузере, а у кого стоит pelk, в приложении.";

export function InviteDialog({
  api,
  communityId,
  channel,
  onClose,
}: InviteDialogProps) {
  const invite = useFreshInvite(api, communityId);
  const [target, setTarget] = useState<Target>(
    channel ? "channel" : "community",
  );
  const [copied, setCopied] = useState(false);
  const into = channel && target === "channel" ? channel : null;
  const code = invite && "code" in invite ? invite.code : null;
  const link =
    code === null
      ? ""
      : buildWebLink(api.base, { kind: "invite", code, channelId: into?.id });

  const pick = (next: Target) => {
    setTarget(next);
    setCopied(false);
  };
  const copyLink = async () =>
    setCopied(await copyToClipboard(link, "Ссылка-приглашение скопирована"));

  return (
    <Dialog
      title={into ? `Пригласить в «${into.name}»` : "Пригласить в сообщество"}
      onClose={onClose}
      size="s"
      actions={
        code !== null && (
          <button
            type="button"
            className="button button-primary"
            onClick={() => void copyLink()}
          >
            {copied ? "Скопировано" : "Скопировать ссылку"}
          </button>
        )
      }
    >
      <div className="dialog-body invite-dialog">
        {invite === null && <Spinner />}
        {invite && "error" in invite && (
          <p className="error" role="alert">
            {invite.error}
          </p>
        )}
        {code !== null && (
          <>
            {channel && (
              <Segmented
                label="Куда звать"
                options={TARGETS}
                value={target}
                onChange={pick}
              />
            )}
            <div className="field">
              <span className="field-label">Ссылка-приглашение на 7 дней</span>
              <div className="field-row">
                <input
                  className="input invite-link"
                  readOnly
                  aria-label="Ссылка-приглашение"
                  value={link}
                  onFocus={(event) => event.target.select()}
                />
                <button
                  type="button"
                  className="icon-button"
                  aria-label="Скопировать ссылку"
                  data-tip="Скопировать ссылку"
                  onClick={() => void copyLink()}
                >
                  <Icon name={copied ? "check" : "copy"} size={16} />
                </button>
              </div>
            </div>
            <p className="invite-code">
              <span className="hint">Код для «+» слева:</span>{" "}
              <code>{code}</code>
              <button
                type="button"
                className="icon-button icon-button-ghost"
                aria-label="Скопировать код"
                data-tip="Скопировать код"
                onClick={() =>
                  void copyToClipboard(code, "Код приглашения скопирован")
                }
              >
                <Icon name="copy" size={14} />
              </button>
            </p>
            <p className="hint">
              {into
                ? `По ссылке человек вступит в сообщество и сразу попадёт в «${into.name}». `
                : "По ссылке человек вступит в сообщество. "}
              {EVERYWHERE}
            </p>
          </>
        )}
      </div>
    </Dialog>
  );
}
