import type { IconName } from "../../kit";
import type { ReadyCheckView } from "./readyCheckTracker";
import { readyCountText } from "./readyStatusTexts";

export type ReadyPromptState =
  "ask" | "late" | "yes" | "no" | "all" | "over" | "out" | "cancel";

export function readyPromptState(view: ReadyCheckView): ReadyPromptState {
  switch (view.status) {
    case "run":
      if (view.mine === "ready") return "yes";
      if (view.mine === "not_ready") return "no";
      return view.late ? "late" : "ask";
    case "some":
      return view.mine === "no_answer" ? "out" : "over";
    default:
      return view.status;
  }
}

export interface ReadyPromptTexts {
  title: string;
  line: string;
  /** Lead icon; null shows the starter's avatar. */
  icon: IconName | null;
}

/** Title, line and icon of the answer card in each state. */
export function readyPromptTexts(
  view: ReadyCheckView,
  state: ReadyPromptState,
  channelName: string,
  inRoom: boolean,
): ReadyPromptTexts {
  const { by, cancelled_by } = view.check;
  const asking = `${channelName}. Ответьте, пока идёт время`;
  const waiting = view.tally.wait.length;
  switch (state) {
    case "ask":
      return { title: `${by} проверяет готовность`, line: asking, icon: null };
    case "late":
      return { title: `${by} ждёт ваш ответ`, line: asking, icon: null };
    case "yes":
      return {
        title: "Вы готовы",
        line: inRoom
          ? "Передумать можно, пока идёт время"
          : waiting > 0
            ? `Ждём ещё ${waiting}`
            : "Ждём, пока передумают остальные",
        icon: "check",
      };
    case "no":
      return {
        title: "Вы не готовы",
        line: `${by} видит это. Передумать можно, пока идёт время`,
        icon: "close",
      };
    case "all":
      return {
        title: "Все готовы",
        line: `За ${view.took} с. Можно начинать`,
        icon: "check",
      };
    case "over":
      return {
        title: "Проверка закончилась",
        line: readyCountText(view),
        icon: "warning",
      };
    case "out":
      return {
        title: "Время вышло",
        line: `Вы не ответили, ${by} видит это в итоге`,
        icon: "clock",
      };
    case "cancel":
      return {
        title: "Проверка отменена",
        line: cancelled_by ? `Отменил ${cancelled_by}` : "Отменили",
        icon: "close",
      };
  }
}

/** What the assertive live region reads out. */
export function readyPromptAnnouncement(
  view: ReadyCheckView,
  state: ReadyPromptState,
  texts: ReadyPromptTexts,
  keys: { ready: string | null; notReady: string | null },
): string {
  if (state === "late") return "Осталось меньше 10 секунд";
  if (state !== "ask") return `${texts.title}. ${texts.line}`;
  return [
    `${view.check.by} проверяет готовность.`,
    keys.ready && `${keys.ready}: готов.`,
    keys.notReady && `${keys.notReady}: не готов.`,
  ]
    .filter(Boolean)
    .join(" ");
}
