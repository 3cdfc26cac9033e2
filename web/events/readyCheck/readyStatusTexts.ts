import type { IconName } from "../../kit";
import { READY_STALE_MS, type ReadyCheckView } from "./readyCheckTracker";
import {
  capitalize,
  notReadyText,
  readyTallyText,
  type ReadyStatus,
} from "./readyTally";

export const READY_STATUS_ICONS: Readonly<Record<ReadyStatus, IconName>> = {
  run: "check",
  all: "check",
  some: "warning",
  cancel: "close",
};

export const readyCountText = (view: ReadyCheckView) =>
  `Готовы ${view.tally.yes.length} из ${view.tally.here.length}`;

function cancelledText(view: ReadyCheckView, meId: string): string {
  const { cancelled_by, cancelled_by_id } = view.check;
  if (cancelled_by_id === meId) return "Вы отменили";
  return cancelled_by ? `Отменил ${cancelled_by}` : "Отменили";
}

/** The status card's title and line. */
export function readyStatusTexts(
  view: ReadyCheckView,
  meId: string,
  canManage: boolean,
): { title: string; line: string } {
  switch (view.status) {
    case "run":
      return canManage
        ? {
            title: "Проверка готовности",
            line: view.byMe ? "Запустили вы" : `Запустил ${view.check.by}`,
          }
        : {
            title: readyCountText(view),
            line: capitalize(readyTallyText(view.tally)),
          };
    case "all":
      return {
        title: `Все ${view.tally.here.length} готовы`,
        line: `За ${view.took} с. Можно начинать`,
      };
    case "some":
      return {
        title: readyCountText(view),
        line: notReadyText(view.tally, meId) || "Не все в канале",
      };
    case "cancel":
      return { title: "Проверка отменена", line: cancelledText(view, meId) };
  }
}

/** The managers' button after a result with missing answers, or null when there is none. */
export function readyAgainLabel(view: ReadyCheckView): string | null {
  if (view.status !== "some") return null;
  if (view.sinceEnd > READY_STALE_MS) return "Проверить снова";
  const missing = view.tally.no.length + view.tally.none.length;
  return missing > 0 ? `Спросить ещё раз: ${missing}` : null;
}
