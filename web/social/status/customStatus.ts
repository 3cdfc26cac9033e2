import {
  ACTIVITY_EXPIRY,
  activeActivity,
  type Activity,
  type ActivityExpiry,
} from "../../kit";

export const ACTIVITY_TEXT_MAX = 60;

/** "keep" stands for the expiry the activity has now, which no preset may match. */
export type ExpiryChoice = ActivityExpiry["id"] | "keep";

/** The text others will see: trimmed, runs of white space made one space. */
export function cleanActivityText(text: string): string {
  return text.trim().replace(/\s+/g, " ");
}

/**
 * What the dialog starts from: the active activity, or nothing and one hour. kept is the
 * expiry "keep" stands for, fixed at opening: a status that ends while the dialog is open
 * must not come back without an end.
 */
export function startingChoice(
  me: { activity?: Activity | null },
  now: Date,
): {
  icon: string | null;
  text: string;
  expiry: ExpiryChoice;
  kept: string | null;
} {
  const activity = activeActivity(me, now);
  if (!activity) return { icon: null, text: "", expiry: "1h", kept: null };
  return {
    icon: activity.icon,
    text: activity.text,
    expiry: activity.until ? "keep" : "never",
    kept: activity.until ?? null,
  };
}

/** The activity to send for the dialog's choices. */
export function activityToSave(
  text: string,
  icon: string | null,
  expiry: ExpiryChoice,
  kept: string | null,
  now: Date,
): Activity {
  const preset = ACTIVITY_EXPIRY.find((e) => e.id === expiry);
  const until =
    expiry === "keep" ? kept : (preset?.until(now)?.toISOString() ?? null);
  return { text: cleanActivityText(text), icon, until };
}
