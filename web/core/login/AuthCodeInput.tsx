import { useRef, type ChangeEvent } from "react";

export const AUTH_CODE_LENGTH = 6;

interface AuthCodeInputProps {
  value: string;
  onChange: (code: string) => void;
  onComplete?: (code: string) => void;
  autoFocus?: boolean;
  required?: boolean;
  disabled?: boolean;
  id?: string;
}

export function cleanAuthCode(text: string): string {
  return text.replace(/\D/g, "").slice(0, AUTH_CODE_LENGTH);
}

/** The e-mailed code: digits only, six at most; a pasted mail line is cleaned up. */
export function AuthCodeInput({
  value,
  onChange,
  onComplete,
  autoFocus,
  required,
  disabled,
  id,
}: AuthCodeInputProps) {
  const previous = useRef(value);
  const change = (event: ChangeEvent<HTMLInputElement>) => {
    const code = cleanAuthCode(event.target.value);
    const before = previous.current;
    previous.current = code;
    onChange(code);
    if (code.length === AUTH_CODE_LENGTH && code !== before) onComplete?.(code);
  };
  previous.current = value;
  return (
    <input
      id={id}
      className="input auth-code"
      type="text"
      inputMode="numeric"
      autoComplete="one-time-code"
      placeholder="000000"
      aria-label="Код из письма"
      maxLength={32}
      value={value}
      onChange={change}
      autoFocus={autoFocus}
      required={required}
      disabled={disabled}
    />
  );
}
