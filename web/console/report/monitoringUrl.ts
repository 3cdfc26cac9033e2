// The staff dashboard around the time a report was sent: from a while before, depending on
// when the author said the problem happened, to ten minutes after.

export const HAPPENED_LEAD_MINUTES: ReadonlyMap<string, number> = new Map([
  ["now", 15],
  ["minutes", 30],
  ["earlier", 180],
]);
const DEFAULT_LEAD_MINUTES = 30;
const AFTER_MS = 600_000;

/** The dashboard's address: a build setting, else port 3000 of the page's own host. */
export function monitoringBase(): string {
  return (
    import.meta.env.VITE_PELK_MONITORING_BASE ??
    `${location.protocol}//${location.hostname}:3000`
  );
}

export function monitoringUrl(
  base: string,
  createdAt: string,
  happened: string,
): string {
  const at = new Date(createdAt).getTime();
  const lead = HAPPENED_LEAD_MINUTES.get(happened) ?? DEFAULT_LEAD_MINUTES;
  return `${base}/d/pelk-overview?from=${at - lead * 60_000}&to=${at + AFTER_MS}`;
}
