import { useState } from "react";
import { isValidBinding } from "./bindingGrammar";
import { bindingLabel } from "./bindingLabel";
import { useKeyCapture } from "./useKeyCapture";
import "./hotkeyField.css";

interface HotkeyFieldProps {
  value: string | null;
  onChange: (binding: string | null) => void;
  label: string;
  clearable?: boolean;
  /** The shown name of another action the binding clashes with, or null. */
  conflict?: (binding: string) => string | null;
}

function refusal(
  binding: string,
  conflict: HotkeyFieldProps["conflict"],
): string | null {
  if (!isValidBinding(binding))
    return `${bindingLabel(binding)} назначить нельзя`;
  const other = conflict?.(binding) ?? null;
  return other === null
    ? null
    : `${bindingLabel(binding)} уже занята: «${other}». Выберите другую или сначала снимите её там`;
}

/** The capture field: press the button, then the key or mouse button to bind. */
export function HotkeyField({
  value,
  onChange,
  label,
  clearable = false,
  conflict,
}: HotkeyFieldProps) {
  const [capturing, setCapturing] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const canClear = clearable && value !== null;

  const clear = () => {
    setCapturing(false);
    setProblem(null);
    onChange(null);
  };
  useKeyCapture(capturing, {
    onBinding: (binding) => {
      setCapturing(false);
      const refused = refusal(binding, conflict);
      setProblem(refused);
      if (refused === null) onChange(binding);
    },
    onCancel: () => setCapturing(false),
    onClear: clearable ? clear : null,
  });

  const shown = value === null ? null : bindingLabel(value);
  return (
    <div className="hotkey">
      <button
        type="button"
        className={`button hotkey-button${capturing ? " is-capturing" : ""}`}
        aria-label={
          capturing ? undefined : `${label}: ${shown ?? "не назначена"}`
        }
        onClick={() => {
          setProblem(null);
          setCapturing((on) => !on);
        }}
      >
        {capturing
          ? `Нажмите клавишу… (Esc: отмена${canClear ? ", Delete: снять" : ""})`
          : (shown ?? "Не назначена")}
      </button>
      {canClear && !capturing && (
        <button
          type="button"
          className="link-button"
          aria-label={`${label}: снять`}
          onClick={clear}
        >
          Снять
        </button>
      )}
      {problem && (
        <p className="error hotkey-problem" role="alert">
          {problem}
        </p>
      )}
    </div>
  );
}
