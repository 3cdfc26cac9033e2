import { AuthCodeInput } from "./AuthCodeInput";
import { TextField } from "./TextField";

interface ForgotFieldsProps {
  step: "email" | "code";
  email: string;
  onEmail: (value: string) => void;
  code: string;
  onCode: (value: string) => void;
  newPassword: string;
  onNewPassword: (value: string) => void;
  disabled: boolean;
}

export function ForgotFields({
  step,
  email,
  onEmail,
  code,
  onCode,
  newPassword,
  onNewPassword,
  disabled,
}: ForgotFieldsProps) {
  if (step === "email") {
    return (
      <>
        <p className="hint">
          Пришлём на почту код из 6 цифр, по нему зададите новый пароль.
        </p>
        <TextField
          label="Email"
          type="email"
          value={email}
          onChange={onEmail}
          autoComplete="email"
          required
          autoFocus
        />
      </>
    );
  }
  return (
    <>
      <p className="hint">
        Если {email} есть в pelk, туда пришёл код. Письмо может идти пару минут,
        загляните и в «Спам».
      </p>
      <label className="field">
        <span className="field-label">Код из письма</span>
        <AuthCodeInput
          value={code}
          onChange={onCode}
          autoFocus
          required
          disabled={disabled}
        />
      </label>
      <TextField
        label="Новый пароль"
        type="password"
        value={newPassword}
        onChange={onNewPassword}
        autoComplete="new-password"
        minLength={8}
        hint="Не короче 8 символов. Остальные устройства выйдут из аккаунта."
        required
      />
    </>
  );
}
