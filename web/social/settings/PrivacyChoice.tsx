import { InfoTip } from "../../kit";
import type { PrivacyOption } from "./privacyOptions";

interface PrivacyChoiceProps<V extends string> {
  name: string;
  legend: string;
  value: V;
  options: readonly PrivacyOption<V>[];
  onChange: (value: V) => void;
  tip?: string;
}

export function PrivacyChoice<V extends string>({
  name,
  legend,
  value,
  options,
  onChange,
  tip,
}: PrivacyChoiceProps<V>) {
  return (
    <fieldset className="settings-section privacy-choice">
      <legend>
        {legend}
        {tip && <InfoTip text={tip} />}
      </legend>
      {options.map((option) => (
        <label
          key={option.value}
          className={`privacy-option${option.value === value ? " is-active" : ""}`}
        >
          <input
            type="radio"
            name={name}
            value={option.value}
            checked={option.value === value}
            onChange={() => onChange(option.value)}
          />
          {option.label}
        </label>
      ))}
    </fieldset>
  );
}
