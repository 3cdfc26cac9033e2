import { useId, useState } from "react";
import { Dialog, DialogActions, toast } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import { copyProfileLink } from "../profile/profileLink";
import { UserAvatar } from "../../chat/UserAvatar";
import { friendshipOf } from "../friendshipOf";
import type { Social } from "../socialTypes";
import { addFriendState } from "./addFriendState";
import { failureToast } from "./failureToast";
import { friendHandleOf, LOOKUP_MIN_LENGTH } from "./friendHandle";
import { useProfileLookup } from "./useProfileLookup";

interface AddFriendDialogProps {
  api: ApiClient;
  me: Pick<Me, "handle">;
  social: Pick<Social, "friends" | "addFriend">;
  onClose: () => void;
}

/** Finds a person by exact handle or profile link and asks them to be friends. */
export function AddFriendDialog({
  api,
  me,
  social,
  onClose,
}: AddFriendDialogProps) {
  const inputId = useId();
  const [typed, setTyped] = useState("");
  const [busy, setBusy] = useState(false);
  const handle = friendHandleOf(typed);
  const lookup = useProfileLookup(api, handle);
  const profile = lookup?.profile ?? null;
  const state = profile
    ? addFriendState(
        friendshipOf(profile.user.id, social.friends, profile.friendship),
        profile,
      )
    : null;
  const action = state?.action ?? null;
  const ownHandle = me.handle;

  const send = async () => {
    if (!profile || !action || busy) return;
    const name = profile.user.display_name;
    setBusy(true);
    try {
      await social.addFriend({ user_id: profile.user.id });
    } catch (error) {
      failureToast(error);
      setBusy(false);
      return;
    }
    toast(
      action === "accept"
        ? `Вы с ${name} теперь друзья`
        : `Заявка ${name} отправлена`,
      { kind: "success" },
    );
    onClose();
  };

  return (
    <Dialog
      title="Добавить в друзья"
      onClose={onClose}
      size="m"
      actions={
        <DialogActions
          label={action === "accept" ? "Принять заявку" : "Отправить заявку"}
          disabled={!action || busy}
          onCancel={onClose}
          onConfirm={() => void send()}
        />
      }
    >
      <div className="dialog-body add-friend">
        <label className="field-label" htmlFor={inputId}>
          Ник или ссылка на профиль
        </label>
        <div className="add-friend-field">
          <span className="add-friend-at" aria-hidden="true">
            @
          </span>
          <input
            id={inputId}
            className="input add-friend-input"
            placeholder="ник"
            autoFocus
            autoComplete="off"
            autoCapitalize="off"
            spellCheck={false}
            value={typed}
            onChange={(event) => setTyped(event.target.value)}
            onKeyDown={(event) => {
              if (event.key !== "Enter") return;
              event.preventDefault();
              if (action === "send") void send();
            }}
          />
        </div>
        {handle.length >= LOOKUP_MIN_LENGTH && (
          <div className="add-friend-result" role="status">
            {lookup === null ? (
              <p className="hint">Ищем…</p>
            ) : profile === null ? (
              <p className="error">{lookup.error}</p>
            ) : (
              <div className="add-friend-person">
                <UserAvatar user={profile.user} />
                <span className="friend-text">
                  <span className="friend-name">
                    {profile.user.display_name}
                  </span>
                  <span className="friend-line">
                    {`@${profile.user.handle ?? handle}`}
                    {profile.mutual_communities?.length
                      ? ` · общее: ${profile.mutual_communities.join(", ")}`
                      : ""}
                  </span>
                  {state?.text && (
                    <span className="add-friend-state">{state.text}</span>
                  )}
                </span>
              </div>
            )}
          </div>
        )}
        <p className="hint">
          Ищем только по точному нику: имя в карточке у двоих может совпасть, а
          ник нет.
        </p>
        {ownHandle && (
          <p className="hint add-friend-own">
            Или дайте свой <b className="friend-handle">{`@${ownHandle}`}</b>
            <button
              type="button"
              className="link-button"
              onClick={() => void copyProfileLink(api.base, ownHandle)}
            >
              Ссылка на профиль
            </button>
          </p>
        )}
      </div>
    </Dialog>
  );
}
