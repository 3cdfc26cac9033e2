const two = (n: number) => String(n).padStart(2, "0");

/** Local hour and minute of a service time, "09:05". */
export function clockText(iso: string): string {
  const at = new Date(iso);
  return Number.isNaN(at.getTime())
    ? ""
    : `${two(at.getHours())}:${two(at.getMinutes())}`;
}
