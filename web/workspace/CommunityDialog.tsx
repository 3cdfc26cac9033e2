import { useId, useState, type FormEvent } from "react";
import { Dialog } from "../kit";
import type { ApiClient } from "../core/api/apiClient";
import { parseInviteCode } from "../core/links/appLink";
import type { Me } from "../core/records/users";
import { failureText } from "./failureText";

interface CommunityDialogProps {
  api: ApiClient;
  me: Pick<Me, "is_guest">;
  onDone: (communityId: string) => void;
  onClose: () => void;
}

const NAME_MAX = 64;

/** Joins a community by invite, or creates one. */
export function CommunityDialog({
  api,
  me,
  onDone,
  onClose,
}: CommunityDialogProps) {
  const joinId = useId();
  const createId = useId();
  const [invite, setInvite] = useState("");
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  // One call at a time: a second press while the first is out would join or create twice.
  const run = async (call: () => Promise<{ id: string }>) => {
    setBusy(true);
    setError(null);
    try {
      const community = await call();
      onDone(community.id);
    } catch (failure) {
      setError(failureText(failure));
    } finally {
      setBusy(false);
    }
  };

  const join = (event: FormEvent) => {
    event.preventDefault();
    if (busy || !invite.trim()) return;
    const code = parseInviteCode(invite);
    if (!code) {
      setError("Вставьте ссылку-приглашение или код");
      return;
    }
    void run(() => api.joinInvite(code));
  };

  const create = (event: FormEvent) => {
    event.preventDefault();
    if (busy || !name.trim()) return;
    void run(() => api.createCommunity(name));
  };

  return (
    <Dialog title="Сообщество" onClose={onClose} size="s">
      <div className="dialog-body community-dialog">
        <form className="community-form" onSubmit={join}>
          <label className="field-label" htmlFor={joinId}>
            Вступить по приглашению
          </label>
          <div className="field-row">
            <input
              id={joinId}
              className="input"
              placeholder="Ссылка или код"
              autoFocus
              value={invite}
              onChange={(event) => setInvite(event.target.value)}
            />
            <button
              type="submit"
              className="button"
              disabled={busy || !invite.trim()}
            >
              Вступить
            </button>
          </div>
        </form>
        {me.is_guest ? (
          <p className="hint">
            Создавать свои сообщества можно после регистрации.
          </p>
        ) : (
          <form className="community-form" onSubmit={create}>
            <label className="field-label" htmlFor={createId}>
              Или создать своё
            </label>
            <div className="field-row">
              <input
                id={createId}
                className="input"
                maxLength={NAME_MAX}
                placeholder="Например, «Наши миксы»"
                value={name}
                onChange={(event) => setName(event.target.value)}
              />
              <button
                type="submit"
                className="button button-primary"
                disabled={busy || !name.trim()}
              >
                Создать
              </button>
            </div>
          </form>
        )}
        {error && (
          <p className="error" role="alert">
            {error}
          </p>
        )}
      </div>
    </Dialog>
  );
}
