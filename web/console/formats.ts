import { fileSizeText } from "../core/feedback/fileSizeText";

// Times, durations and sizes as the console writes them. A time zone or time the service
// passes on from a client may be nonsense; nothing here throws on it.

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

export const UNKNOWN_TIME = "?";

function validDate(time: string | number | Date): Date | null {
  const date = new Date(time);
  return Number.isNaN(date.getTime()) ? null : date;
}

function zoneFormat(
  zone: string | undefined,
  options: Intl.DateTimeFormatOptions,
): Intl.DateTimeFormat | null {
  try {
    return new Intl.DateTimeFormat("ru-RU", { ...options, timeZone: zone });
  } catch {
    return null;
  }
}

/** Day, month, hours and minutes in that zone (the viewer's when none). */
export function formatDateTime(time: string | number, zone?: string): string {
  const date = validDate(time);
  const format = zoneFormat(zone, {
    day: "2-digit",
    month: "2-digit",
    hour: "2-digit",
    minute: "2-digit",
  });
  return date && format ? format.format(date) : UNKNOWN_TIME;
}

export const viewerTimeZone = (): string =>
  Intl.DateTimeFormat().resolvedOptions().timeZone;

/** "UTC+5", "UTC−3:30", "UTC"; an unknown zone is shown as written. */
export function utcOffsetLabel(zone: string, time: string | number): string {
  const date = validDate(time) ?? new Date();
  const format = zoneFormat(zone, { timeZoneName: "shortOffset" });
  if (!format) return zone;
  const name =
    format.formatToParts(date).find((p) => p.type === "timeZoneName")?.value ??
    "";
  if (name === "" || name === "GMT" || name === "GMT+0") return "UTC";
  return name.replace("GMT", "UTC").replace("-", "\u2212");
}

export function durationText(ms: number): string {
  const seconds = Math.floor(Math.abs(ms) / 1000);
  if (seconds < 60) return `${seconds} с`;
  const minutes = Math.floor(seconds / 60);
  if (minutes < 60) {
    const rest = seconds % 60;
    return rest === 0 ? `${minutes} мин` : `${minutes} мин ${rest} с`;
  }
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return rest === 0 ? `${hours} ч` : `${hours} ч ${rest} мин`;
}

export function agoText(time: string | number, now = Date.now()): string {
  const date = validDate(time);
  if (!date) return UNKNOWN_TIME;
  const ms = Math.max(0, now - date.getTime());
  if (ms < MINUTE) return "только что";
  if (ms < HOUR) return `${Math.round(ms / MINUTE)} мин назад`;
  if (ms < DAY) return `${Math.round(ms / HOUR)} ч назад`;
  return `${Math.round(ms / DAY)} дн назад`;
}

// Sizes read the same as in the report form the author filled in.
export const sizeText = fileSizeText;

export function dateText(time: string | number): string {
  const date = validDate(time);
  return date ? date.toLocaleDateString("ru-RU") : UNKNOWN_TIME;
}
