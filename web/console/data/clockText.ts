// Times of journal rows and chart ends: the viewer's clock to the second.

const CLOCK = new Intl.DateTimeFormat("ru-RU", {
  hour: "2-digit",
  minute: "2-digit",
  second: "2-digit",
});
const FULL = new Intl.DateTimeFormat("ru-RU", {
  dateStyle: "medium",
  timeStyle: "medium",
});

const valid = (t: number) =>
  Number.isFinite(t) && !Number.isNaN(new Date(t).getTime());

/** HH:MM:SS, or "?" for a time that is not one. */
export const clockText = (t: number): string =>
  valid(t) ? CLOCK.format(new Date(t)) : "?";

export const fullTimeText = (t: number): string =>
  valid(t) ? FULL.format(new Date(t)) : "?";
