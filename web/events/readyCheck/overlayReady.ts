import type { OverlayReady, ReadyMark } from "../../core/bridge";
import { readyPromptState, readyPromptTexts } from "./readyAnswerTexts";
import type { ReadyKeys } from "./ReadyAnswerCard";
import { readyClockCells } from "./ReadyClock";
import type { ReadyCheckView } from "./readyCheckTracker";

const MARKS: readonly string[] = ["ready", "not_ready", "pending", "no_answer"];

/**
 * What the overlay window shows of a check: everyone's mark, and the question while the user
 * still has something to answer. Null out of voice or without a check.
 */
export function overlayReadyOf(
  view: ReadyCheckView | null,
  inVoice: boolean,
  keys: ReadyKeys,
): OverlayReady {
  if (!view || !inVoice) return null;
  const marks: Record<string, ReadyMark> = {};
  for (const p of view.tally.all)
    if (MARKS.includes(p.state)) marks[p.id] = p.state as ReadyMark;
  const asked =
    view.status === "run" &&
    !view.byMe &&
    view.mine !== null &&
    view.mine !== "left";
  if (!asked) return { ask: null, marks };
  const state = readyPromptState(view) as "ask" | "late" | "yes" | "no";
  return {
    ask: {
      title: readyPromptTexts(view, state, "", false).title,
      state,
      secondsLeft: view.secondsLeft,
      lit: readyClockCells(view),
      red: view.red,
      keys,
    },
    marks,
  };
}
