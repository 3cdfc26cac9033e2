import { useState } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import {
  isNoticePostponed,
  postponeNotice,
  type Notice,
} from "../../core/notices";
import type { Me } from "../../core/records/users";
import { EmailVerifyDialog } from "./EmailVerifyDialog";
import { needsEmailVerification } from "./needsEmailVerification";

const POSTPONE_DAYS = 3;

/** Asks the user to confirm the address; the dialog goes by itself once it is confirmed. */
export function useVerifyEmailNotice(
  api: ApiClient,
  me: Me,
  onMe: (me: Me) => void,
) {
  const key = `verify-email:${me.id}`;
  const [postponed, setPostponed] = useState(() => isNoticePostponed(key));
  const [open, setOpen] = useState(false);
  const needed = needsEmailVerification(me);
  const notice: Notice | null =
    !needed || postponed
      ? null
      : {
          id: "verify-email",
          body: "Подтвердите почту: если в адресе опечатка, код для сброса пароля не дойдёт и аккаунт будет не вернуть.",
          actions: (
            <>
              <button
                type="button"
                className="button button-primary"
                onClick={() => setOpen(true)}
              >
                Подтвердить
              </button>
              <button
                type="button"
                className="button button-ghost"
                onClick={() => {
                  postponeNotice(key, POSTPONE_DAYS);
                  setPostponed(true);
                }}
              >
                Позже
              </button>
            </>
          ),
        };
  const dialog =
    open && needed ? (
      <EmailVerifyDialog
        api={api}
        me={me}
        onMe={onMe}
        onClose={() => setOpen(false)}
      />
    ) : null;
  return { notice, dialog };
}
