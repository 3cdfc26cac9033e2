// Voice metrics as the charts draw them: the geometry, the scales and the pieces of each
// chart, all pure so that malformed samples (missing or non-finite values) are easy to
// test. A missing value is a gap, never a zero.

export interface VoiceMetricsSample {
  t: number;
  micPeakDb?: number;
  micMeanDb?: number;
  thresholdDb?: number;
  gateOpen?: boolean;
  state?: string;
  micOn?: boolean;
  ptt?: boolean;
  deafened?: boolean;
  rttMs?: number;
  jitterMs?: number;
  lossPct?: number;
  inLossPct?: number;
  concealedPct?: number;
  path?: string;
  participants?: number;
  denoiserPct?: number;
}

export type SeriesKey =
  | "micPeakDb"
  | "micMeanDb"
  | "thresholdDb"
  | "rttMs"
  | "jitterMs"
  | "lossPct"
  | "concealedPct";

export interface ChartSeries {
  key: SeriesKey;
  label: string;
  color: string;
  dashed?: boolean;
}

export const LEVEL_SERIES: readonly ChartSeries[] = [
  { key: "micPeakDb", label: "Пик до шлюза", color: "var(--color-accent)" },
  { key: "micMeanDb", label: "Среднее", color: "var(--color-good)" },
  {
    key: "thresholdDb",
    label: "Порог шлюза",
    color: "var(--color-warning)",
    dashed: true,
  },
];

export const NETWORK_SERIES: readonly ChartSeries[] = [
  { key: "rttMs", label: "Пинг, мс", color: "var(--color-accent)" },
  { key: "jitterMs", label: "Джиттер, мс", color: "var(--color-good)" },
  {
    key: "lossPct",
    label: "Потери отправки за минуту, % ×10",
    color: "var(--color-danger)",
  },
  {
    key: "concealedPct",
    label: "«Заплатки», % ×10",
    color: "var(--color-warning)",
  },
];

export const CHART_WIDTH = 760;
export const CHART_HEIGHT = 150;
export const CHART_PAD = { left: 44, right: 12, top: 10, bottom: 20 };
const PLOT_WIDTH = CHART_WIDTH - CHART_PAD.left - CHART_PAD.right;
const PLOT_HEIGHT = CHART_HEIGHT - CHART_PAD.top - CHART_PAD.bottom;

const finite = (v: unknown): v is number =>
  typeof v === "number" && Number.isFinite(v);

/** The samples with a usable time, from whatever voice-metrics.json held. */
export const samplesOf = (value: unknown): VoiceMetricsSample[] =>
  Array.isArray(value)
    ? value.filter(
        (s): s is VoiceMetricsSample =>
          typeof s === "object" && s !== null && finite(s.t),
      )
    : [];

export function timeScale(samples: readonly VoiceMetricsSample[]) {
  const first = samples[0]?.t ?? 0;
  let last = samples.at(-1)?.t ?? 0;
  if (last === 0) last = first + 1;
  const span = Math.max(1, last - first);
  return {
    x: (t: number) => CHART_PAD.left + ((t - first) / span) * PLOT_WIDTH,
    t: (x: number) => first + ((x - CHART_PAD.left) / PLOT_WIDTH) * span,
  };
}

export function valueScale(min: number, max: number) {
  return (v: number) =>
    CHART_PAD.top +
    (1 - (Math.min(max, Math.max(min, v)) - min) / (max - min)) * PLOT_HEIGHT;
}

/** Loss and concealment drawn ten times larger, so a few percent show beside the ping. */
export const networkSamples = (samples: readonly VoiceMetricsSample[]) =>
  samples.map((s) => ({
    ...s,
    lossPct: finite(s.lossPct) ? s.lossPct * 10 : s.lossPct,
    concealedPct: finite(s.concealedPct) ? s.concealedPct * 10 : s.concealedPct,
  }));

export function networkTop(scaled: readonly VoiceMetricsSample[]): number {
  let top = 100;
  for (const s of scaled)
    for (const key of ["rttMs", "jitterMs", "lossPct", "concealedPct"] as const)
      if (finite(s[key])) top = Math.max(top, s[key]);
  return Math.ceil(top / 50) * 50;
}

/** One path through the finite values; a missing one starts a new stretch. */
export function seriesPath(
  samples: readonly VoiceMetricsSample[],
  key: SeriesKey,
  x: (t: number) => number,
  y: (v: number) => number,
): string {
  let path = "";
  let drawing = false;
  for (const s of samples) {
    const v = s[key];
    if (!finite(v)) {
      drawing = false;
      continue;
    }
    path += `${drawing ? "L" : "M"}${x(s.t).toFixed(1)} ${y(v).toFixed(1)} `;
    drawing = true;
  }
  return path.trim();
}

export interface Band {
  x: number;
  width: number;
}

/** From each matching sample to its successor, at least one unit wide. */
export function bands(
  samples: readonly VoiceMetricsSample[],
  matches: (s: VoiceMetricsSample) => boolean,
  x: (t: number) => number,
): Band[] {
  const found: Band[] = [];
  samples.forEach((s, i) => {
    const next = samples[i + 1];
    if (!next || !matches(s)) return;
    found.push({ x: x(s.t), width: Math.max(1, x(next.t) - x(s.t)) });
  });
  return found;
}

/** The sample nearest in time; the earlier one on a tie. */
export function nearestIndex(
  samples: readonly VoiceMetricsSample[],
  t: number,
): number {
  let best = 0;
  samples.forEach((s, i) => {
    if (Math.abs(s.t - t) < Math.abs(samples[best].t - t)) best = i;
  });
  return best;
}
