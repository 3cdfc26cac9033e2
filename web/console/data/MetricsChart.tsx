import type { MouseEvent } from "react";
import { clockText } from "./clockText";
import {
  bands,
  CHART_HEIGHT,
  CHART_PAD,
  CHART_WIDTH,
  nearestIndex,
  seriesPath,
  timeScale,
  valueScale,
  type ChartSeries,
  type VoiceMetricsSample,
} from "./metrics";

interface MetricsChartProps {
  samples: readonly VoiceMetricsSample[];
  series: readonly ChartSeries[];
  min: number;
  max: number;
  unit: string;
  hover: number | null;
  onHover: (index: number | null) => void;
  gate?: boolean;
}

export function MetricsChart({
  samples,
  series,
  min,
  max,
  unit,
  hover,
  onHover,
  gate = false,
}: MetricsChartProps) {
  const time = timeScale(samples);
  const y = valueScale(min, max);
  const bottom = CHART_HEIGHT - CHART_PAD.bottom;
  const right = CHART_WIDTH - CHART_PAD.right;
  const hovered = hover === null ? undefined : samples[hover];

  const move = (event: MouseEvent<SVGSVGElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    const x = ((event.clientX - box.left) / box.width) * CHART_WIDTH;
    onHover(nearestIndex(samples, time.t(x)));
  };

  const band = (className: string) => (b: { x: number; width: number }) => (
    <rect
      key={`${className}${b.x}`}
      className={className}
      x={b.x}
      y={CHART_PAD.top}
      width={b.width}
      height={bottom - CHART_PAD.top}
    />
  );

  return (
    <svg
      className="metrics-chart"
      viewBox={`0 0 ${CHART_WIDTH} ${CHART_HEIGHT}`}
      role="img"
      aria-label={series.map((s) => s.label).join(", ")}
      onMouseMove={move}
      onMouseLeave={() => onHover(null)}
    >
      {gate &&
        bands(samples, (s) => s.gateOpen === true, time.x).map(
          band("metrics-gate"),
        )}
      {gate &&
        bands(samples, (s) => s.state !== "connected", time.x).map(
          band("metrics-down"),
        )}
      {[min, (min + max) / 2, max].map((v) => (
        <g key={v} className="metrics-grid">
          <line x1={CHART_PAD.left} x2={right} y1={y(v)} y2={y(v)} />
          <text x={CHART_PAD.left - 6} y={y(v) + 4} textAnchor="end">
            {Math.round(v)}
            {unit}
          </text>
        </g>
      ))}
      {series.map((s) => (
        <path
          key={s.key}
          d={seriesPath(samples, s.key, time.x, y)}
          fill="none"
          stroke={s.color}
          strokeWidth={1.5}
          strokeDasharray={s.dashed ? "4 3" : undefined}
        />
      ))}
      {hovered && (
        <line
          className="metrics-cursor"
          x1={time.x(hovered.t)}
          x2={time.x(hovered.t)}
          y1={CHART_PAD.top}
          y2={bottom}
          strokeDasharray="3 3"
        />
      )}
      <g className="metrics-times">
        <text x={CHART_PAD.left} y={CHART_HEIGHT - 4}>
          {clockText(samples[0]?.t ?? NaN)}
        </text>
        <text x={right} y={CHART_HEIGHT - 4} textAnchor="end">
          {clockText(samples.at(-1)?.t ?? NaN)}
        </text>
      </g>
    </svg>
  );
}
