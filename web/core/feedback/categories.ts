export type FeedbackCategoryId =
  | "voice"
  | "hotkeys"
  | "connect"
  | "chat"
  | "freeze"
  | "update"
  | "idea"
  | "other";

export interface FeedbackCategory {
  id: FeedbackCategoryId;
  label: string;
  /** An example of a useful description. */
  placeholder: string;
  /** What the report will contain, told to the user before sending. */
  collects: string[];
}

export const COMMON_COLLECTED =
  "Версия pelk, система, где вы были в приложении, журнал событий и ошибок за 15 минут";

export const FEEDBACK_CATEGORIES: readonly FeedbackCategory[] = [
  {
    id: "voice",
    label: "Звук и голос",
    placeholder:
      "Например: друга стало тихо слышно после паузы, мой голос «булькает», пропал звук…",
    collects: [
      COMMON_COLLECTED,
      "Настройки звука и обработки, список микрофонов и наушников",
      "Пинг, потери, уровень микрофона за 10 минут, без записи голоса",
    ],
  },
  {
    id: "hotkeys",
    label: "Рация, шёпот, клавиши",
    placeholder:
      "Например: в CS2 рация не срабатывает с первого раза, клавиша залипает…",
    collects: [
      COMMON_COLLECTED,
      "Назначенные клавиши, режим микрофона, срабатывания клавиш pelk (без остальных нажатий)",
    ],
  },
  {
    id: "connect",
    label: "Не подключается, не входит",
    placeholder:
      "Например: висит «Подключение…», после входа через Steam ничего не происходит…",
    collects: [
      COMMON_COLLECTED,
      "Состояние соединения, ошибки запросов к серверу, проверка связи с сервером прямо сейчас",
    ],
  },
  {
    id: "chat",
    label: "Чат, личка, друзья",
    placeholder:
      "Например: сообщение не дошло, счётчик непрочитанного не гаснет, заявка в друзья пропала…",
    collects: [
      COMMON_COLLECTED,
      "Открытый канал или переписка, последние события от сервера (без текста сообщений)",
    ],
  },
  {
    id: "freeze",
    label: "Зависает, вылетает, тормозит",
    placeholder:
      "Например: окно побелело и не отвечало, приложение закрылось само…",
    collects: [
      COMMON_COLLECTED,
      "Память и нагрузка, подвисания интерфейса, закрылось ли прошлый раз нормально",
      "Журнал приложения с диска: что было до зависания окна",
    ],
  },
  {
    id: "update",
    label: "Обновление и установка",
    placeholder: "Например: обновление скачалось, но не установилось…",
    collects: [COMMON_COLLECTED],
  },
  {
    id: "idea",
    label: "Идея или пожелание",
    placeholder: "Чего не хватает, что неудобно, что бы вы изменили",
    collects: ["Версия pelk и система"],
  },
  {
    id: "other",
    label: "Другое",
    placeholder: "Что случилось?",
    collects: [COMMON_COLLECTED],
  },
];

export type FeedbackWhen = "now" | "minutes" | "earlier";

export const FEEDBACK_WHEN: readonly { id: FeedbackWhen; label: string }[] = [
  { id: "now", label: "Только что" },
  { id: "minutes", label: "Пару минут назад" },
  { id: "earlier", label: "Раньше" },
];

/** The category with that id; an unknown id is "other", the last one. */
export function feedbackCategory(id: string | null): FeedbackCategory {
  return (
    FEEDBACK_CATEGORIES.find((c) => c.id === id) ??
    FEEDBACK_CATEGORIES[FEEDBACK_CATEGORIES.length - 1]
  );
}
