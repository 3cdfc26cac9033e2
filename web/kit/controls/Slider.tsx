import type { CSSProperties } from "react";
import { cx } from "./classes";

interface SliderProps {
  value: number;
  min: number;
  max: number;
  step?: number;
  onChange: (value: number) => void;
  disabled?: boolean;
  className?: string;
  "aria-label"?: string;
  valueText?: string;
}

export function fillPercent(value: number, min: number, max: number): number {
  if (!(max > min)) return 0;
  const share = ((value - min) / (max - min)) * 100;
  return Number.isFinite(share) ? Math.min(100, Math.max(0, share)) : 0;
}

export function Slider({
  value,
  min,
  max,
  step = 1,
  onChange,
  disabled,
  className,
  "aria-label": ariaLabel,
  valueText,
}: SliderProps) {
  const style = {
    "--fill": `${fillPercent(value, min, max)}%`,
  } as CSSProperties;
  return (
    <input
      type="range"
      className={cx("slider", className)}
      style={style}
      value={value}
      min={min}
      max={max}
      step={step}
      disabled={disabled}
      aria-label={ariaLabel}
      aria-valuetext={valueText}
      onChange={(event) => onChange(Number(event.currentTarget.value))}
    />
  );
}
