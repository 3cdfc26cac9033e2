// Notices the user put off: key -> the time (ms) until which each stays hidden.
export const NOTICE_LATER_KEY = "pelk:notice-later";

type Later = Record<string, number>;

function read(): Later {
  try {
    const parsed: unknown = JSON.parse(
      localStorage.getItem(NOTICE_LATER_KEY) ?? "{}",
    );
    return typeof parsed === "object" && parsed !== null
      ? (parsed as Later)
      : {};
  } catch {
    return {};
  }
}

export function isNoticePostponed(key: string, now = Date.now()): boolean {
  const until = read()[key];
  return typeof until === "number" && until > now;
}

export function postponeNotice(key: string, days: number, now = Date.now()) {
  try {
    localStorage.setItem(
      NOTICE_LATER_KEY,
      JSON.stringify({ ...read(), [key]: now + days * 86_400_000 }),
    );
  } catch {
    // Without storage the notice only stays hidden until the page reloads.
  }
}
