// Why the media server ended the call for good, in the words of the voice view. The numbers
// are the protocol's disconnect reasons.
const REASON_TEXTS: Record<number, string> = {
  2: "Вы вошли в этот канал с другого устройства.", // DUPLICATE_IDENTITY
  4: "Вас отключили от голосового канала.", // PARTICIPANT_REMOVED
  5: "Голосовой канал закрыт.", // ROOM_DELETED
  10: "Голосовой канал закрыт.", // ROOM_CLOSED
  12: "Голосовой сервер не пустил вас в канал.", // USER_REJECTED
};

export const CONNECTION_LOST_TEXT = "Связь с голосовым сервером потеряна.";

export function disconnectReasonText(reason: number | undefined): string {
  return (reason !== undefined && REASON_TEXTS[reason]) || CONNECTION_LOST_TEXT;
}
