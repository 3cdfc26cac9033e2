import type { ReactNode } from "react";
import type { IconName } from "../kit";

export type StripTone = "ok" | "warn" | "bad";

/** One short status line at the top of the main area or in the voice room. */
export interface StripView {
  tone: StripTone;
  /** An icon, or "wait" for the three-dot loader. */
  icon: IconName | "wait";
  text: ReactNode;
  actions?: ReactNode;
}

export type StripPhase = "none" | "wait" | "shown" | "back";

/** How long the all-clear line stays after a shown warning clears. */
export const STRIP_BACK_MS = 1600;
/** The pause before the all-clear line, so a flicker does not flash it. */
export const STRIP_BACK_DELAY_MS = 250;
export const RECENTLY_HIDDEN_MS = 8000;
export const STRIP_LEAVE_MS = 160;
