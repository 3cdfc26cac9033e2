import {
  STATUS_LABELS,
  knownStatus,
  type AccountStatus,
  type Presence,
  type Status,
} from "./statuses";
import { parseTime, sinceText, type Iso } from "./timeTexts";

/** A custom status. */
export interface Activity {
  text: string;
  icon: string | null;
  until: Iso | null;
}

/** The presence fields every person record of the service carries in some form. */
export interface PresenceRecord {
  presence?: Presence | string;
  presence_since?: Iso | null;
  activity?: Activity | null;
  online?: boolean;
}

/** The signed-in user's own status fields. */
export interface OwnStatus {
  status?: AccountStatus;
  auto_away?: boolean;
  activity?: Activity | null;
}

export function activeActivity(
  record: { activity?: Activity | null } | null | undefined,
  now: Date,
): Activity | null {
  const activity = record?.activity;
  if (!activity || typeof activity.text !== "string" || !activity.text.trim())
    return null;
  const until = parseTime(activity.until);
  if (activity.until && (until === null || until <= now.getTime())) return null;
  return activity;
}

export function memberPresence(
  record: PresenceRecord,
  viewer?: OwnStatus | null,
): Status {
  if (viewer?.status === "invisible") return "invisible";
  if (record.presence !== undefined) return knownStatus(record.presence);
  return record.online ? "online" : "offline";
}

export function effectiveStatus(
  me: OwnStatus,
  seen: Presence | string | null | undefined,
): AccountStatus {
  const own = me.status ?? "online";
  if (own === "online" && seen === "away" && me.auto_away !== false)
    return "away";
  return own;
}

export function statusLine(
  status: Status,
  record: PresenceRecord,
  now: Date,
): string | null {
  if (status === "offline") return null;
  const activity = activeActivity(record, now);
  if (activity) return activity.text;
  if (status === "dnd") return "не беспокоить";
  if (status === "away") {
    const since = sinceText(record.presence_since, now);
    return since ? `не на месте · ${since}` : "не на месте";
  }
  if (status === "invisible") return "невидимый";
  return null;
}

export function statusLabel(
  status: Status,
  record: PresenceRecord,
  now: Date,
): string {
  if (status === "invisible") return "Невидимый: для других не в сети";
  const label = STATUS_LABELS[status];
  if (status === "away" || status === "dnd") {
    const since = sinceText(record.presence_since, now);
    if (since) return `${label} · ${since}`;
  }
  return label;
}
