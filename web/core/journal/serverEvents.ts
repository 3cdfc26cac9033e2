// A short trail of the realtime socket's event types, attached to problem reports.
export interface ServerEventMark {
  t: number;
  type: string;
}

const CUT_ABOVE = 360;
const KEEP = 300;

let marks: ServerEventMark[] = [];

export function noteServerEvent(type: string): void {
  marks.push({ t: Date.now(), type });
  if (marks.length > CUT_ABOVE) marks = marks.slice(-KEEP);
}

export function recentServerEvents(): ServerEventMark[] {
  return marks.slice(-KEEP);
}
