/** The one warning that leaves voice alone: the room keeps talking while the chat catches up. */
export const CHAT_ONLY_WARNING = "Чат переподключается, голос работает";

interface LinkState {
  /** The realtime socket is down while the community list is known. */
  serverDown: boolean;
  inVoice: boolean;
  /** The voice link is being recovered. */
  voiceReconnecting: boolean;
}

/** What the connection strip says about the links that are down, or null when all are up. */
export function connectionWarning({
  serverDown,
  inVoice,
  voiceReconnecting,
}: LinkState): string | null {
  if (serverDown)
    return voiceReconnecting || !inVoice
      ? "Нет связи с сервером, переподключаемся…"
      : CHAT_ONLY_WARNING;
  return voiceReconnecting ? "Голос переподключается…" : null;
}
