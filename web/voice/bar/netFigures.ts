import type { OwnStats } from "../engine/voiceState";

export interface NetFigure {
  label: string;
  value: string;
  bad: boolean;
}

const or = (value: number | undefined, unit: string) =>
  value === undefined ? "—" : `${value}${unit}`;

/** The rows of the connection popover; an unmeasured figure reads "—". */
export function netFigures(stats: OwnStats): NetFigure[] {
  return [
    {
      label: "Пинг",
      value: or(stats.rttMs, " мс"),
      bad: (stats.rttMs ?? 0) > 250,
    },
    {
      label: "Потери, входящие",
      value: or(stats.inLossPct, "%"),
      bad: (stats.inLossPct ?? 0) >= 2,
    },
    {
      label: "Потери, исходящие",
      value: or(stats.lossPct, "%"),
      bad: (stats.lossPct ?? 0) >= 2,
    },
  ];
}
