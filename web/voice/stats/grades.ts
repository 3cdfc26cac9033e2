import type { OwnStats } from "../engine/voiceState";

export type PingGrade = "good" | "fair" | "bad" | "unknown";

const worstLoss = (stats: OwnStats) =>
  Math.max(stats.lossPct ?? 0, stats.inLossPct ?? 0);

export function pingGrade(rttMs: number | undefined): PingGrade {
  if (rttMs === undefined) return "unknown";
  if (rttMs < 60) return "good";
  if (rttMs < 100) return "fair";
  return "bad";
}

export const isHighRtt = (rttMs: number | undefined) =>
  rttMs !== undefined && rttMs > 250;

export const isHighLoss = (pct: number | undefined) =>
  pct !== undefined && pct >= 2;

/** Signal bars, 0 .. 4. */
export function signalBars(stats: OwnStats): number {
  const rtt = stats.rttMs;
  if (rtt === undefined) return 0;
  const loss = worstLoss(stats);
  if (loss >= 5) return 1;
  if (rtt > 250 || loss >= 2) return 2;
  if (rtt > 60 || loss >= 1) return 3;
  return 4;
}

const FAR_ADVICE = "Сервер далеко, попробуйте сменить его";
const WIFI_ADVICE = "Проверьте Wi-Fi или закройте загрузки";

export interface ConnectionVerdict {
  tip: string;
  note: string;
  advice: string[];
}

/** The connection in words: a short tip, a sentence, and what to try. */
export function connectionVerdict(stats: OwnStats): ConnectionVerdict {
  const rtt = stats.rttMs;
  const loss = worstLoss(stats);
  if (rtt === undefined)
    return { tip: "измеряется", note: "Связь ещё измеряется", advice: [] };
  if (rtt > 250 && loss >= 2)
    return {
      tip: "задержка и пропадания",
      note: "Голос запаздывает и местами пропадает",
      advice: [FAR_ADVICE, WIFI_ADVICE],
    };
  if (loss >= 5)
    return {
      tip: "голос прерывается",
      note: "Голос прерывается",
      advice: [WIFI_ADVICE],
    };
  if (loss >= 2)
    return {
      tip: "голос может пропадать",
      note: "Голос может местами пропадать",
      advice: [WIFI_ADVICE],
    };
  if (rtt > 250)
    return {
      tip: "голос с задержкой",
      note: "Голос доходит с задержкой",
      advice: [FAR_ADVICE],
    };
  if (rtt > 125)
    return {
      tip: "пинг немного выше обычного",
      note: "Пинг немного выше обычного, на разговор это почти не влияет",
      advice: [],
    };
  return { tip: "в порядке", note: "Всё в порядке", advice: [] };
}
