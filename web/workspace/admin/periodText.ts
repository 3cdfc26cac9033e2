import { plural, type PluralForms } from "../../kit";

const DAYS: PluralForms = ["день", "дня", "дней"];
const HOURS: PluralForms = ["час", "часа", "часов"];
const MINUTES: PluralForms = ["минуту", "минуты", "минут"];

const count = (n: number, forms: PluralForms) => `${n} ${plural(n, forms)}`;

/** A length in minutes as people say it: whole days, else whole hours, else minutes. */
export function periodText(minutes: number): string {
  if (minutes % 1440 === 0) return count(minutes / 1440, DAYS);
  if (minutes % 60 === 0) return count(minutes / 60, HOURS);
  return count(minutes, MINUTES);
}

/** The timeout lengths offered, in minutes. */
export const TIMEOUT_OPTIONS_MIN = [10, 60, 1440, 10080] as const;
export const DEFAULT_TIMEOUT_MIN = 60;

/** The ban lengths offered, in days; null bans for good. */
export const BAN_OPTIONS_DAYS = [1, 7, 30, null] as const;
export const DEFAULT_BAN_DAYS = 7;
