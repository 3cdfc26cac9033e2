import { Dialog } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { AuthCodeInput } from "../../core/login/AuthCodeInput";
import type { Me } from "../../core/records/users";
import { EMAIL_CODE_LENGTH } from "./emailCodeMemory";
import { useEmailVerification, type VerifyStep } from "./useEmailVerification";

const TITLES: Record<VerifyStep, string> = {
  check: "Проверьте адрес",
  fix: "Исправить почту",
  code: "Код из письма",
};

const FORM_ID = "email-verify-dialog";

export interface EmailVerifyDialogProps {
  api: ApiClient;
  me: Me;
  onMe: (me: Me) => void;
  onClose: () => void;
}

export function EmailVerifyDialog({
  api,
  me,
  onMe,
  onClose,
}: EmailVerifyDialogProps) {
  const flow = useEmailVerification(api, me, onMe, onClose);
  const { step, busy } = flow;
  return (
    <Dialog
      title={TITLES[step]}
      onClose={onClose}
      size="s"
      actions={<Actions flow={flow} onClose={onClose} />}
    >
      <form
        id={FORM_ID}
        className="email-verify"
        noValidate={step !== "fix"}
        onSubmit={flow.submit}
        // The disabled primary button would swallow Enter; a short code still gets its hint.
        onKeyDown={(event) => {
          if (event.key === "Enter" && step === "code") flow.submit(event);
        }}
      >
        {step === "check" && (
          <>
            <p>Отправим код на этот адрес. Проверьте, нет ли опечатки:</p>
            <p className="email-verify-address">{flow.email}</p>
          </>
        )}
        {step === "fix" && (
          <>
            <label className="field">
              <span className="field-label">Email</span>
              <input
                className="input"
                type="email"
                required
                autoFocus
                value={flow.newEmail}
                onChange={(event) => flow.setNewEmail(event.target.value)}
              />
            </label>
            <label className="field">
              <span className="field-label">Пароль от pelk</span>
              <input
                className="input"
                type="password"
                required
                autoComplete="current-password"
                value={flow.password}
                onChange={(event) => flow.setPassword(event.target.value)}
              />
            </label>
            <p className="hint">
              Входить будете по новому адресу. Менять почту можно до 3 раз в
              неделю.
            </p>
          </>
        )}
        {step === "code" && (
          <>
            <p>
              Отправили код на <b>{flow.email}</b>. Письмо может идти пару
              минут, загляните и в «Спам».
            </p>
            <AuthCodeInput
              value={flow.code}
              onChange={flow.setCode}
              onComplete={(code) => void flow.verify(code)}
              autoFocus
              disabled={busy}
            />
            <div className="email-verify-links">
              <button
                type="button"
                className="link-button"
                disabled={busy || flow.resendIn > 0}
                onClick={() => void flow.send()}
              >
                {flow.resendIn > 0
                  ? `Прислать ещё раз через ${flow.resendIn} с`
                  : "Прислать код ещё раз"}
              </button>
              <button
                type="button"
                className="link-button"
                disabled={busy}
                onClick={() => flow.go("fix")}
              >
                Не тот адрес?
              </button>
            </div>
          </>
        )}
        {flow.error && (
          <p className="error" role="alert">
            {flow.error}
          </p>
        )}
      </form>
    </Dialog>
  );
}

function Actions({
  flow,
  onClose,
}: {
  flow: ReturnType<typeof useEmailVerification>;
  onClose: () => void;
}) {
  const { step, busy } = flow;
  if (step === "check")
    return (
      <>
        <button
          type="button"
          className="button"
          disabled={busy}
          onClick={() => flow.go("fix")}
        >
          Исправить
        </button>
        <button
          type="submit"
          form={FORM_ID}
          className="button button-primary"
          disabled={busy}
          autoFocus
        >
          {busy ? "Отправляем…" : "Отправить код"}
        </button>
      </>
    );
  if (step === "fix")
    return (
      <>
        <button
          type="button"
          className="button"
          disabled={busy}
          onClick={() => flow.go("check")}
        >
          Назад
        </button>
        <button
          type="submit"
          form={FORM_ID}
          className="button button-primary"
          disabled={busy || flow.newEmail.trim() === "" || flow.password === ""}
        >
          Сохранить
        </button>
      </>
    );
  return (
    <>
      <button
        type="button"
        className="button"
        disabled={busy}
        onClick={onClose}
      >
        Позже
      </button>
      <button
        type="submit"
        form={FORM_ID}
        className="button button-primary"
        disabled={busy || flow.code.length !== EMAIL_CODE_LENGTH}
      >
        Подтвердить
      </button>
    </>
  );
}
