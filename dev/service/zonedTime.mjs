// Wall-clock times in a named time zone. A weekly series meets at the same local time in the
// community's zone, so each occurrence is placed by its local date and time, never by adding
// a fixed number of hours, and carries that zone's offset at its own start.

const formats = new Map();

function formatOf(timeZone) {
  let format = formats.get(timeZone);
  if (!format) {
    format = new Intl.DateTimeFormat("en-US", {
      timeZone,
      hourCycle: "h23",
      year: "numeric",
      month: "numeric",
      day: "numeric",
      hour: "numeric",
      minute: "numeric",
      second: "numeric",
    });
    formats.set(timeZone, format);
  }
  return format;
}

/** The local date and time of an instant: {year, month (0-11), day, hour, minute}. */
export function wallClock(ms, timeZone) {
  const parts = {};
  for (const { type, value } of formatOf(timeZone).formatToParts(new Date(ms)))
    parts[type] = Number(value);
  return {
    year: parts.year,
    month: parts.month - 1,
    day: parts.day,
    hour: parts.hour,
    minute: parts.minute,
    second: parts.second,
  };
}

/** The zone's offset from UTC at that instant, in minutes, east positive. */
export function offsetMinutes(ms, timeZone) {
  const w = wallClock(ms, timeZone);
  const asUtc = Date.UTC(w.year, w.month, w.day, w.hour, w.minute, w.second);
  return Math.round((asUtc - Math.floor(ms / 1000) * 1000) / 60_000);
}

/** The instant of a local date and time in the zone. */
export function zonedMs({ year, month, day, hour, minute }, timeZone) {
  const wall = Date.UTC(year, month, day, hour, minute);
  let guess = wall;
  // Twice settles it: the second pass uses the offset at the instant found by the first.
  for (let i = 0; i < 2; i++)
    guess = wall - offsetMinutes(guess, timeZone) * 60_000;
  return guess;
}

/** The zone the service runs in when none is given. */
export const processTimeZone = () =>
  Intl.DateTimeFormat().resolvedOptions().timeZone;

export function isTimeZone(name) {
  try {
    formatOf(name);
    return true;
  } catch {
    return false;
  }
}
