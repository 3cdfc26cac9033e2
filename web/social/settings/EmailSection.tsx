import { useState, type FormEvent, type ReactNode } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import { EmailVerifyDialog } from "../email/EmailVerifyDialog";
import { needsEmailVerification } from "../email/needsEmailVerification";
import { maskEmail } from "./privacyOptions";
import { useSaveAction } from "./useSaveAction";

const MIN_PASSWORD = 8;

/** The sign-in address: shown only to its owner, or a form to add one. */
export function EmailSection({
  api,
  me,
  onMe,
}: {
  api: ApiClient;
  me: Me;
  onMe: (me: Me) => void;
}) {
  const [verifying, setVerifying] = useState(false);
  if (me.email !== null) {
    const unconfirmed = needsEmailVerification(me);
    return (
      <section className="settings-section" aria-label="Почта">
        <h4>Почта</h4>
        <p className="email-address">
          {unconfirmed ? me.email : maskEmail(me.email)}
        </p>
        <p className="settings-hint">
          {unconfirmed
            ? "Не подтверждена. Если в адресе опечатка, код для сброса пароля не дойдёт."
            : `${me.email_verified ? "Подтверждена. " : ""}Только для входа, другим не видна.`}
        </p>
        {unconfirmed && (
          <button
            type="button"
            className="button"
            onClick={() => setVerifying(true)}
          >
            Подтвердить
          </button>
        )}
        {unconfirmed && verifying && (
          <EmailVerifyDialog
            api={api}
            me={me}
            onMe={onMe}
            onClose={() => setVerifying(false)}
          />
        )}
      </section>
    );
  }
  return <EmailLinkForm api={api} onMe={onMe} />;
}

function EmailLinkForm({
  api,
  onMe,
}: {
  api: ApiClient;
  onMe: (me: Me) => void;
}) {
  const [busy, run] = useSaveAction(onMe);
  return (
    <EmailLinkFields
      label="Почта"
      emailLabel="Email для входа"
      submitLabel="Привязать почту"
      busy={busy}
      onLink={(email, password) =>
        void run(() => api.linkEmail(email, password), "Почта привязана")
      }
    >
      <h4>Почта</h4>
      <p className="settings-hint">
        Привяжите почту, чтобы входить не только через Steam. Другим она не
        видна.
      </p>
    </EmailLinkFields>
  );
}

/** An address and a new password to sign in with; the texts are the caller's. */
export function EmailLinkFields({
  label,
  emailLabel,
  submitLabel,
  busy,
  onLink,
  children,
}: {
  label: string;
  emailLabel: string;
  submitLabel: string;
  busy: boolean;
  onLink: (email: string, password: string) => void;
  children?: ReactNode;
}) {
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const submit = (event: FormEvent) => {
    event.preventDefault();
    // The password lives in this form only until the call is made.
    const typed = password;
    setPassword("");
    onLink(email.trim(), typed);
  };
  return (
    <form className="settings-section" aria-label={label} onSubmit={submit}>
      {children}
      <label className="field">
        <span className="field-label">{emailLabel}</span>
        <input
          className="input"
          type="email"
          required
          value={email}
          onChange={(event) => setEmail(event.target.value)}
        />
      </label>
      <label className="field">
        <span className="field-label">Пароль</span>
        <input
          className="input"
          type="password"
          required
          minLength={MIN_PASSWORD}
          autoComplete="new-password"
          value={password}
          onChange={(event) => setPassword(event.target.value)}
        />
        <span className="settings-hint">Не короче 8 символов</span>
      </label>
      <button type="submit" className="button button-primary" disabled={busy}>
        {submitLabel}
      </button>
    </form>
  );
}
