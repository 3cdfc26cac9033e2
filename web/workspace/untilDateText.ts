const FORMAT = new Intl.DateTimeFormat("ru", {
  day: "numeric",
  month: "long",
  hour: "2-digit",
  minute: "2-digit",
});

/** "до 16 декабря, 09:05": when a timeout or a ban ends. */
export const untilDateText = (at: Date): string => `до ${FORMAT.format(at)}`;
