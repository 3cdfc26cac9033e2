import { plural } from "../text/plural";
import { DAY, parseTime, type Iso } from "./timeTexts";

// Fresh accounts are the usual tool of scams, so profiles warn about them.
export function accountAge(
  createdAt: Iso,
  now: Date,
): { text: string; fresh: boolean } {
  const at = parseTime(createdAt) ?? now.getTime();
  const days = Math.max(0, Math.floor((now.getTime() - at) / DAY));
  const fresh = days < 7;
  if (days === 0) return { text: "создан сегодня", fresh };
  if (days < 31)
    return {
      text: `создан ${days} ${plural(days, ["день", "дня", "дней"])} назад`,
      fresh,
    };
  const months = Math.floor(days / 30.4);
  if (months < 12)
    return {
      text: `создан ${months} ${plural(months, ["месяц", "месяца", "месяцев"])} назад`,
      fresh,
    };
  const years = Math.floor(days / 365);
  return {
    text: `создан ${years} ${plural(years, ["год", "года", "лет"])} назад`,
    fresh,
  };
}
