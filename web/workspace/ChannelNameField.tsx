import { useId, type Ref } from "react";

interface ChannelNameFieldProps {
  value: string;
  onChange: (value: string) => void;
  autoFocus?: boolean;
  inputRef?: Ref<HTMLInputElement>;
}

export function ChannelNameField({
  value,
  onChange,
  autoFocus,
  inputRef,
}: ChannelNameFieldProps) {
  const id = useId();
  return (
    <div className="field">
      <label className="field-label" htmlFor={id}>
        Название
      </label>
      <input
        id={id}
        className="input"
        maxLength={64}
        autoFocus={autoFocus}
        value={value}
        ref={inputRef}
        onChange={(event) => onChange(event.target.value)}
      />
    </div>
  );
}
