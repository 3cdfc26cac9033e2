import { clockText } from "./clockText";
import type { VoiceMetricsSample } from "./metrics";

// The line under the charts for the hovered sample, from its unscaled values.

export const NO_HOVER =
  "Наведите на график — здесь будут значения в этой точке.";

const shown = (v: unknown): string =>
  typeof v === "number" && Number.isFinite(v)
    ? String(v)
    : typeof v === "string" && v !== ""
      ? v
      : "—";

export function readoutText(s: VoiceMetricsSample | undefined): string {
  if (!s) return NO_HOVER;
  return (
    `${clockText(s.t)} · ${shown(s.state)} · микрофон ${s.micOn ? "вкл" : "выкл"}` +
    (s.ptt ? " (рация)" : "") +
    (s.deafened ? " · звук выкл" : "") +
    ` · пик ${shown(s.micPeakDb)} дБ, среднее ${shown(s.micMeanDb)} дБ, порог ${shown(s.thresholdDb)}` +
    ` · пинг ${shown(s.rttMs)} мс, потери за минуту: отправка ${shown(s.lossPct)}%, приём ${shown(s.inLossPct)}%, заплатки ${shown(s.concealedPct)}%` +
    ` · путь ${shown(s.path)} · участников ${shown(s.participants)}` +
    (typeof s.denoiserPct === "number" ? ` · DeepFilter ${s.denoiserPct}%` : "")
  );
}
