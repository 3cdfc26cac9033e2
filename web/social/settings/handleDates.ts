/** "Сменить ник можно с …": the day and month in the user's own time zone. */
export function nextHandleChangeText(at: string): string {
  const day = new Date(at).toLocaleDateString("ru-RU", {
    day: "numeric",
    month: "long",
  });
  return `Сменить ник можно с ${day}, не чаще раза в 7 дней.`;
}

export const handleLocked = (nextChangeAt: string | null, now = Date.now()) =>
  nextChangeAt !== null && Date.parse(nextChangeAt) > now;
