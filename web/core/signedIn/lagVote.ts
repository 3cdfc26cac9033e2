import type { VoiceLagReport, VoiceLagResult } from "../records/voice";
import type { ConnectionFigures } from "./features";

/** The user's own connection as a lag vote carries it. */
export function lagVoteReport(stats: ConnectionFigures): VoiceLagReport {
  return {
    rtt_ms: Math.round(stats.rttMs ?? 0),
    loss_pct: stats.lossPct ?? 0,
    in_loss_pct: stats.inLossPct ?? 0,
  };
}

export function lagVoteResultText(result: VoiceLagResult): string {
  if (result.moved_to) return "Канал переходит на другой голосовой сервер";
  return result.can_move
    ? `Голос учтён: ${result.votes} из ${result.needed}`
    : "Голос учтён, но других доступных серверов сейчас нет";
}
