// Field names as the client's forms and dialogs show them: a refusal names the field the user
// sees, never the wire name. Kept in a Map, so a field called "constructor" has no label.

const LABELS = new Map(
  Object.entries({
    email: "Email",
    password: "Пароль",
    display_name: "Имя",
    code: "Код из письма",
    invite_code: "Приглашение",
    name: "Название",
    kind: "Тип канала",
    command: "Командный канал",
    user_limit: "Лимит людей",
    body: "Сообщение",
    message_id: "Сообщение",
    channel_id: "Канал",
    channel: "Канал",
    timeout_minutes: "Время до переноса в AFK",
    role: "Роль",
    role_ids: "Роли",
    minutes: "Тайм-аут",
    expires_in_hours: "Срок приглашения",
    user_id: "Человек",
    status: "Статус",
    activity: "Свой статус",
    auto_away: "«Не на месте» автоматически",
    seconds: "Время на ответ",
    ready: "Ответ",
    unreachable: "Недоступный сервер",
    handle: "Ник",
    about: "О себе",
    banner_color: "Фон карточки",
    pelkin: "Пелка",
    dm_policy: "Кто может писать",
    friend_policy: "Кто может звать в друзья",
    steam_visibility: "Кому видно Steam",
    rtt_ms: "Задержка",
    loss_pct: "Потери",
    in_loss_pct: "Входящие потери",
    limit: "Размер страницы",
    version: "Версия списка",
    after: "Начало страницы",
    before: "Начало страницы",
  }),
);

/** The label of a wire field; a field without one is named as it is sent. */
export const labelOf = (field) => LABELS.get(field) ?? field;
