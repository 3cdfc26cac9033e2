import type { VoiceNode } from "../../core/records/voice";

const REASONS = new Map([
  ["down", "Не отвечает"],
  ["recovering", "Недавно был сбой, скоро станет доступен"],
  ["full", "Не хватит места на весь канал"],
]);

/** undefined: not measured yet; null: the address does not open from here. */
export type Measurement = number | null | undefined;

/** The line under a node's name: why it cannot be used, else how fast it answers here. */
export function serverHint(node: VoiceNode, measured: Measurement): string {
  const reason = node.reason ? (REASONS.get(node.reason) ?? null) : null;
  const state =
    reason ??
    (measured === undefined
      ? "Проверяем связь…"
      : measured === null
        ? "С вашего компьютера не открывается"
        : `Отклик у вас: ${measured} мс`);
  return node.current ? `Канал здесь. ${state}` : state;
}

export const SWITCH_HINT =
  "Переходит весь канал, чтобы все слышали друг друга. Звук ненадолго пропадёт.";
export const ONE_SERVER_HINT = "Голосовой сервер сейчас один, перейти некуда.";
export const cooldownHint = (seconds: number) =>
  `Канал недавно сменил сервер. Снова сменить можно через ${seconds} с.`;
export const lagNeedText = (needed: number, votes: number) =>
  `Нужно ${needed}, сейчас ${votes}. Если согласится больше половины канала, он перейдёт на другой сервер. Если лагает только у вас, проверьте свой интернет.`;
