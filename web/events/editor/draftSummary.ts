import { plural } from "../../kit";
import type { EventDraft } from "../../core/records/events";
import { minutesText, toSundayFirst, WEEKDAY_SHORT } from "../model";

const DEFAULT_DURATION = 120;
const DEFAULT_GATHER = 5;
const SEATS = ["место", "места", "мест"] as const;

/** What the folded "Ещё" holds that differs from the defaults, in one line. */
export function draftSummary(d: EventDraft): string {
  const parts: string[] = [];
  if (d.duration_min !== DEFAULT_DURATION)
    parts.push(
      d.duration_min === 0 ? "без длительности" : minutesText(d.duration_min),
    );
  if (d.repeat && d.repeat.weekdays.length > 0) {
    const days = d.repeat.weekdays
      .map((day) => WEEKDAY_SHORT[toSundayFirst(day)])
      .join(" и ");
    parts.push(
      d.repeat.every_weeks === 2 ? `раз в 2 недели: ${days}` : `по ${days}`,
    );
  }
  if (d.cap > 0) parts.push(`${d.cap} ${plural(d.cap, SEATS)}`);
  if (d.gather_min !== DEFAULT_GATHER)
    parts.push(
      d.gather_min === 0 ? "зовём в начало" : `зовём за ${d.gather_min} мин`,
    );
  if (d.ready) parts.push("проверка готовности");
  if (d.description.trim() !== "") parts.push("описание");
  if (d.post_channel_id === null) parts.push("без карточки в чат");
  return parts.join(" · ");
}
