export const UNREACHABLE_ONLY_YOU_TEXT =
  "Голосовой сервер не отвечает только у вас, у остальных в канале он работает. Пробуем снова; если затянется, проверьте интернет или VPN.";
export const PROCESSING_FAILED_PREFIX = "Обработка микрофона не включилась: ";
export const DEEP_FILTER_FALLBACK_TEXT =
  "«Максимальное» шумоподавление не успевает на этом компьютере, включили «Усиленное».";
export const UNNAMED_DEVICE = "(без названия)";
export const SOMEONE = "Кто-то";
