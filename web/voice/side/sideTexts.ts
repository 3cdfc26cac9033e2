// What the side voice tells the user.

export const commandFailedText = (message: string) =>
  `Не удалось подключиться к командирскому каналу: ${message}`;
export const COMMAND_LOST_TEXT =
  "Командирский канал отключился: нет связи с сервером";
export const COMMAND_OFF_TEXT =
  "Командирский канал не включён: дважды щёлкните по нему, чтобы слушать";
export const COMMAND_LISTEN_ONLY_TEXT =
  "В командирском канале вы только слушаете";
export const NO_WHISPER_TARGET_TEXT =
  "Выберите, кому шептать: меню «Шёпот» внизу, у кнопок микрофона";
export const WHISPER_ROOM_FAILED_LOG = "шёпот: не удалось войти в комнату";
export const WHISPER_ROOM_SKIPPED_LOG = "шёпот: комната гранта пропущена";
