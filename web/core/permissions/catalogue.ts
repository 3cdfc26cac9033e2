import { maskOf, type PermissionKey } from "./bits";

export interface PermissionEntry {
  key: PermissionKey;
  label: string;
  hint: string | null;
  /** Shown, but not yet in effect. */
  soon?: true;
}

export interface PermissionGroup {
  title: string;
  entries: PermissionEntry[];
}

const entry = (
  key: PermissionKey,
  label: string,
  hint: string | null = null,
  soon?: true,
): PermissionEntry =>
  soon ? { key, label, hint, soon } : { key, label, hint };

// The role editor's catalogue, in the order it is shown.
export const PERMISSION_GROUPS: readonly PermissionGroup[] = [
  {
    title: "Сообщество",
    entries: [
      entry(
        "manage_community",
        "Настраивать сообщество",
        "Название, значок, описание. Удалить может только владелец",
      ),
      entry(
        "manage_channels",
        "Управлять каналами",
        "Создавать, переименовывать, удалять, настраивать доступ. Видит все каналы",
      ),
      entry(
        "view_channel",
        "Видеть каналы",
        "Без этого видны только каналы, куда пустило правило канала",
      ),
      entry(
        "manage_roles",
        "Управлять ролями",
        "Заводить и настраивать роли ниже своей",
      ),
      entry(
        "manage_badges",
        "Бейджи сообщества",
        "Заводить, выдавать и забирать",
      ),
      entry(
        "view_audit_log",
        "Смотреть журнал действий",
        "Кто кого выгнал, кому какую роль дал",
      ),
      entry("create_invites", "Приглашать", "Делать ссылки-приглашения"),
    ],
  },
  {
    title: "Люди",
    entries: [
      entry("assign_roles", "Выдавать роли", "Только роли ниже своей"),
      entry(
        "kick_members",
        "Убирать из сообщества",
        "Тех, кто младше; вернутся по приглашению",
      ),
      entry(
        "ban_members",
        "Банить",
        "Тех, кто младше. Не вернутся и по приглашению",
      ),
      entry(
        "timeout_members",
        "Тайм-аут",
        "Тех, кто младше: на время только читают и слушают",
      ),
    ],
  },
  {
    title: "Голос",
    entries: [
      entry("connect", "Заходить в голосовые каналы"),
      entry(
        "join_queue",
        "Вставать в очередь",
        "Ждать место, когда канал полон. У гостей по умолчанию выключено",
      ),
      entry("speak", "Говорить", "Без этого можно только слушать"),
      entry("video", "Видео и демонстрация экрана", null, true),
      entry(
        "priority_speaker",
        "Шёпот",
        "Говорить клавишей в другой канал или людям с ролью: капитанам, офицерам",
      ),
      entry("mute_members", "Заглушать и отключать", "Тех, кто младше"),
      entry(
        "move_members",
        "Переносить между каналами",
        "Тех, кто младше: перетаскиванием и в пати",
      ),
      entry("create_party", "Создавать пати", "Временный канал на компанию"),
      entry("split_teams", "Делить на команды", "И собирать обратно"),
      entry(
        "ready_check",
        "Проверять готовность",
        "«Готов?» всем в канале: кто готов, кто нет",
      ),
    ],
  },
  {
    title: "Чат",
    entries: [
      entry("read_messages", "Читать"),
      entry("send_messages", "Писать"),
      entry("attach_files", "Прикреплять файлы", null, true),
      entry("manage_messages", "Удалять чужие сообщения", null, true),
      entry(
        "mention_everyone",
        "Упоминать @все",
        "Упоминание у всех, кто читает канал",
      ),
    ],
  },
  {
    title: "Мероприятия",
    entries: [
      entry(
        "create_events",
        "Назначать мероприятия",
        "Тренировки, миксы, матчи: время, кого зовём, места",
      ),
      entry(
        "manage_events",
        "Управлять чужими мероприятиями",
        "Править, переносить и отменять",
      ),
    ],
  },
];

export interface RolePreset {
  name: string;
  color: string;
  permissions: number;
  hoist: boolean;
  hint: string;
}

export const ROLE_PRESETS: readonly RolePreset[] = [
  {
    name: "Капитан",
    color: "teal",
    permissions: maskOf(
      "move_members",
      "split_teams",
      "priority_speaker",
      "ready_check",
      "create_events",
    ),
    hoist: true,
    hint: "Переносит людей, делит на команды, проверяет готовность, назначает тренировки",
  },
  {
    name: "Основа",
    color: "blue",
    permissions: 0,
    hoist: true,
    hint: "Без новых прав, для закрытых каналов и отдельной группы",
  },
  {
    name: "Стример",
    color: "violet",
    permissions: maskOf("video", "priority_speaker"),
    hoist: false,
    hint: "Демонстрация экрана, приоритетная речь",
  },
  {
    name: "Новая роль",
    color: "gray",
    permissions: 0,
    hoist: false,
    hint: "Пустая: просто метка с цветом",
  },
];
