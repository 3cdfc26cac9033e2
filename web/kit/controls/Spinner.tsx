import type { CSSProperties } from "react";
import { PelkinDots } from "./PelkinDots";

interface SpinnerProps {
  size?: number;
  label?: string;
}

// Both looks are in the document; the design's style sheet shows the ring or the dots.
export function Spinner({ size = 16, label }: SpinnerProps) {
  const style = {
    width: size,
    height: size,
    "--spinner-size": `${size}px`,
  } as CSSProperties;
  return (
    <span
      className="spinner"
      style={style}
      role={label ? "status" : undefined}
      aria-label={label}
      aria-hidden={label ? undefined : true}
    >
      <svg
        className="spinner-ring"
        viewBox="0 0 20 20"
        width={size}
        height={size}
        fill="none"
        aria-hidden="true"
      >
        <circle
          cx="10"
          cy="10"
          r="7.5"
          stroke="currentColor"
          strokeWidth="2"
          opacity=".25"
        />
        <path
          d="M10 2.5a7.5 7.5 0 0 1 7.5 7.5"
          stroke="currentColor"
          strokeWidth="2"
          strokeLinecap="round"
        />
      </svg>
      <PelkinDots />
    </span>
  );
}
