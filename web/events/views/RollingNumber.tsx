import "./rolling.css";
import { useRef } from "react";

/**
 * A count that rolls when it changes: the span is mounted anew under another key, so its
 * entrance animation plays once per change, upwards or downwards as the value moved.
 */
export function RollingNumber({ value }: { value: number }) {
  const last = useRef({ value, turn: 0, way: "" });
  if (last.current.value !== value)
    last.current = {
      value,
      turn: last.current.turn + 1,
      way: value > last.current.value ? "is-up" : "is-down",
    };
  const { turn, way } = last.current;
  return (
    <span key={turn} className={turn === 0 ? undefined : `ev-roll ${way}`}>
      {value}
    </span>
  );
}
