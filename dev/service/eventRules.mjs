import { bool, idList, oneOf } from "./rules.mjs";
import { integer, text, uuid } from "./validate.mjs";

// The fields of an event as the editor sends them, each named as the editor shows it.

export const EVENT_KINDS = ["train", "mix", "match", "other"];
export const DURATIONS = [0, 30, 60, 90, 120, 180, 240];
export const GATHER_MINUTES = [0, 5, 10, 15];
export const SCOPES = ["one", "following"];
export const MAX_CAP = 500;

const isIsoTime = (v) =>
  typeof v === "string" && v.length <= 40 && !Number.isNaN(Date.parse(v));

/** @returns {import("./validate.mjs").Rule} */
export function isoTime({ optional = false, nullable = false, label } = {}) {
  return {
    optional,
    nullable,
    label,
    check: (v) => (isIsoTime(v) ? null : "ожидается время"),
  };
}

const isRecord = (v) =>
  typeof v === "object" && v !== null && !Array.isArray(v);

/** {all, roles, users}: who is invited. @returns {import("./validate.mjs").Rule} */
function invite({ optional = false } = {}) {
  const ids = idList({ max: 500 });
  return {
    optional,
    label: "Кого зовём",
    check: (v) => {
      if (!isRecord(v)) return "ожидается объект";
      if (typeof v.all !== "boolean") return "all: ожидается да или нет";
      return ids.check(v.roles) ?? ids.check(v.users);
    },
  };
}

/** {weekdays, every_weeks, until, tz_offset_min} or null. @returns {import("./validate.mjs").Rule} */
function repeat({ optional = false } = {}) {
  return {
    optional,
    nullable: true,
    label: "Повтор",
    check: (v) => {
      if (!isRecord(v)) return "ожидается объект";
      const { weekdays, every_weeks, until, tz_offset_min } = v;
      if (
        !Array.isArray(weekdays) ||
        weekdays.length === 0 ||
        weekdays.length > 7 ||
        !weekdays.every((d) => Number.isInteger(d) && d >= 0 && d <= 6)
      )
        return "дни недели от 0 до 6";
      if (every_weeks !== 1 && every_weeks !== 2) return "раз в 1 или 2 недели";
      if (until !== null && !isIsoTime(until)) return "до: ожидается время";
      if (!Number.isInteger(tz_offset_min) || Math.abs(tz_offset_min) > 14 * 60)
        return "сдвиг часового пояса в минутах";
      return null;
    },
  };
}

/** The fields of a new event; an edit takes each of them optionally. */
export function eventFieldRules({ optional = false } = {}) {
  const o = { optional };
  return {
    kind: { ...oneOf(EVENT_KINDS, o), label: "Тип" },
    name: text({ ...o, max: 60, label: "Название" }),
    starts_at: isoTime({ ...o, label: "Начало" }),
    duration_min: { ...oneOf(DURATIONS, o), label: "Длительность" },
    channel_id: uuid({ ...o, nullable: true, label: "Голосовой канал" }),
    party: { ...bool(o), label: "Пати" },
    invite: invite(o),
    cap: integer({ ...o, max: MAX_CAP, label: "Мест" }),
    gather_min: { ...oneOf(GATHER_MINUTES, o), label: "Сбор" },
    ready: { ...bool(o), label: "Проверка готовности" },
    description: text({ ...o, min: 0, max: 500, label: "Описание" }),
    repeat: repeat(o),
    post_channel_id: uuid({ ...o, nullable: true, label: "Карточка в канале" }),
    mention: { ...bool(o), label: "Упомянуть" },
  };
}
