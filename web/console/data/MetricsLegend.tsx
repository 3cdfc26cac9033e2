import type { ChartSeries } from "./metrics";

// The extra entries name the shaded bands: the first the gate's, the second the drops'.
const EXTRA_CLASSES = ["is-gate", "is-down"];

export function MetricsLegend({
  series,
  extra = [],
}: {
  series: readonly ChartSeries[];
  extra?: readonly string[];
}) {
  return (
    <ul className="metrics-legend">
      {series.map((s) => (
        <li key={s.key}>
          <span className="metrics-chip" style={{ background: s.color }} />
          {s.label}
        </li>
      ))}
      {extra.map((label, i) => (
        <li key={label}>
          <span className={`metrics-chip ${EXTRA_CLASSES[i] ?? ""}`} />
          {label}
        </li>
      ))}
    </ul>
  );
}
