import type { OwnStats } from "../engine/voiceState";
import { pingGrade } from "../stats";

const QUALITY: Record<string, [number, string]> = {
  excellent: [3, "Отличная связь"],
  good: [2, "Хорошая связь"],
  poor: [1, "Плохая связь"],
  lost: [0, "Связь потеряна"],
};

/** Lit bars out of 3 and their label for the media connection's quality. */
export function qualityBars(quality: string): { lit: number; label: string } {
  const [lit, label] = QUALITY[quality] ?? [0, "Связь: нет данных"];
  return { lit, label };
}

/** The ping of the details panel: its text, class and tip. */
export function pingView(stats: OwnStats): {
  text: string;
  className: string;
  tip: string;
} {
  if (stats.rttMs === undefined)
    return {
      text: "— мс",
      className: "ping ping-unknown",
      tip: "Пинг ещё не измерен",
    };
  const losses = [
    stats.lossPct !== undefined ? `отправка ${stats.lossPct}%` : null,
    stats.inLossPct !== undefined ? `приём ${stats.inLossPct}%` : null,
  ].filter(Boolean);
  const tip = `Пинг до голосового сервера: ${stats.rttMs} мс${
    losses.length ? `. Потери пакетов за минуту: ${losses.join(", ")}` : ""
  }`;
  return {
    text: `${stats.rttMs} мс`,
    className: `ping ping-${pingGrade(stats.rttMs)}`,
    tip,
  };
}
