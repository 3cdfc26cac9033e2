import { plural } from "../../kit";

// What the queue tells the user, in one place.

export const queuedInVoiceText = (name: string) =>
  `Вы в очереди. Скажем, когда в «${name}» освободится место`;
export const queuedText = (name: string) =>
  `Вы в очереди. Подключим к «${name}», когда освободится место`;
export const QUEUE_JOIN_FAILED_TEXT = "Не получилось встать в очередь";
export const QUEUE_LEAVE_FAILED_TEXT =
  "Не получилось выйти из очереди, нет связи с сервером";
export const placeFreeInVoiceText = (name: string) =>
  `В «${name}» освободилось место`;
export const TAKE_PLACE_LABEL = "Занять";
export const placeFreeText = (name: string) =>
  `Место освободилось, подключаемся к «${name}»`;
export const placeGoneText = (name: string) =>
  `Место в «${name}» ушло следующему`;
export const QUEUE_AGAIN_LABEL = "В очередь";
export const queueClosedForYouText = (name: string) =>
  `Очередь в «${name}» для вас закрыта`;
export const queueClosedText = (name: string) => `Очередь в «${name}» закрыта`;

/** How far the user is from a place. */
export const queueAheadText = (n: number) =>
  n === 0
    ? "Следующее место ваше"
    : `Перед вами ${n} ${plural(n, ["человек", "человека", "человек"])}`;
