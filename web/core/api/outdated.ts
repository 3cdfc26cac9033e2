// Once the service has called this client outdated, the page stays outdated until reloaded.
export const OUTDATED_CLOSE_CODE = 4426;
export const OUTDATED_DEFAULT_TEXT =
  "Эта версия pelk устарела. Обновите приложение.";

type Listener = () => void;

let message: string | null = null;
const listeners = new Set<Listener>();

export function setClientOutdated(text?: string | null): void {
  const next = text || message || OUTDATED_DEFAULT_TEXT;
  if (next === message) return;
  message = next;
  for (const listener of [...listeners]) listener();
}

export function getClientOutdated(): string | null {
  return message;
}

export function subscribeClientOutdated(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
