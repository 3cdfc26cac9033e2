import type { IconName } from "../../kit";

interface ReadyMark {
  icon: IconName;
  text: string;
}

const READY_MARKS: Record<string, ReadyMark> = {
  pending: { icon: "clock", text: "Ждём ответа" },
  ready: { icon: "check", text: "Готов" },
  not_ready: { icon: "close", text: "Не готов" },
  no_answer: { icon: "clock", text: "Не ответил" },
  left: { icon: "logOut", text: "Вышел" },
};

/** The mark a tile shows in place of the role while a ready check runs. */
export function readyMark(state: string, starter: boolean): ReadyMark | null {
  const mark = READY_MARKS[state];
  if (!mark) return null;
  return state === "ready" && starter
    ? { ...mark, text: "Готов, запустил" }
    : mark;
}

/** The line under the name: the role, and "вы" on one's own tile. */
export function roleLine(
  person: { guest: boolean; roleLabel: string } | undefined,
  isLocal: boolean,
): string {
  const role = person?.guest ? "гость" : person?.roleLabel;
  return [role, isLocal ? "вы" : null].filter(Boolean).join(" · ");
}

/** The volume badge of someone the user set louder or quieter; none at 100 %. */
export function volumeBadge(
  volume: number,
): { icon: IconName; text: string; tip: string } | null {
  const percent = Math.round(volume * 100);
  if (percent === 100) return null;
  if (percent === 0)
    return { icon: "volumeOff", text: "", tip: "Заглушён для вас" };
  return {
    icon: "volume",
    text: `${percent}%`,
    tip: `Громкость для вас: ${percent}%`,
  };
}
