import type { IconName } from "../../kit";
import { ownValue } from "../../kit/tables/ownValue";
import { PERMISSION_GROUPS } from "../../core/permissions";
import type { CommunityDetail } from "../../core/records/communities";
import type { AuditEntry } from "../../core/records/workspace";
import { periodText } from "./periodText";

// One line of the audit log. Everything in an entry comes from the service, so its action,
// the legacy role and access-level names and the permission keys are looked up only among
// our tables' own entries, and data lists that are not lists count as empty.

type Detail = Pick<CommunityDetail, "channels" | "members">;

export interface AuditLine {
  icon: IconName;
  text: string;
}

const LEGACY_ROLE_NAMES: Readonly<Record<string, string>> = {
  owner: "владелец",
  admin: "админ",
  member: "участник",
  guest: "гость",
};

const LEVEL_TEXTS: Readonly<Record<string, string>> = {
  hidden: "скрыт",
  view: "только видно",
  listen: "слушать и читать",
  full: "полный доступ",
};

const PERMISSION_NAMES: Readonly<Record<string, string>> = Object.fromEntries(
  PERMISSION_GROUPS.flatMap((group) =>
    group.entries.map((entry) => [entry.key, entry.label.toLowerCase()]),
  ),
);

const texts = (value: unknown): string[] =>
  Array.isArray(value) ? value.map((item) => String(item)) : [];

const textOf = (value: unknown): string | null =>
  typeof value === "string" ? value : null;

const permissionNames = (value: unknown) =>
  texts(value)
    .map((key) => ownValue(PERMISSION_NAMES, key))
    .filter((name): name is string => name !== undefined)
    .join(", ");

/** What a row of the table reads from one entry. */
interface Reading {
  actor: string;
  d: Record<string, unknown>;
  /** The person acted on; with `byName` the data's name stands in for one who left. */
  target: (byName?: boolean) => string;
  /** A channel by id (the entry's target by default), likewise. */
  channel: (byName?: boolean, id?: unknown) => string;
}

type Row = [IconName, (r: Reading) => string];

const roleUpdateText = ({ actor, d }: Reading) => {
  const pair = Array.isArray(d.name) ? texts(d.name) : null;
  const name = pair ? (pair[1] ?? "") : String(d.name ?? "");
  const changes: string[] = [];
  if (pair) changes.push(`название «${pair[0] ?? ""}» → «${pair[1] ?? ""}»`);
  if (d.color) changes.push("цвет");
  if (typeof d.hoist === "boolean")
    changes.push(d.hoist ? "показывать отдельно" : "не показывать отдельно");
  const added = permissionNames(d.added);
  const removed = permissionNames(d.removed);
  if (added) changes.push(`+ ${added}`);
  if (removed) changes.push(`− ${removed}`);
  return `${actor} изменил роль «${name}»: ${changes.join("; ")}`;
};

const accessRules = (rules: unknown) => {
  if (typeof rules !== "object" || rules === null || Array.isArray(rules))
    return [];
  return Object.entries(rules).map(
    ([key, level]) =>
      `${key}: ${ownValue(LEVEL_TEXTS, level) ?? String(level)}`,
  );
};

const legacy = (role: unknown) =>
  ownValue(LEGACY_ROLE_NAMES, role) ?? String(role);

const ROWS: Readonly<Record<string, Row>> = {
  "member.role": [
    "user",
    (r) => `${r.actor}: ${r.target()}, ${legacy(r.d.old)} → ${legacy(r.d.new)}`,
  ],
  "member.roles": [
    "shield",
    (r) => {
      const changes = [
        ...texts(r.d.added).map((role) => `+ ${role}`),
        ...texts(r.d.removed).map((role) => `− ${role}`),
      ];
      return `${r.actor} поменял роли: ${r.target()} (${changes.join(", ")})`;
    },
  ],
  "member.kick": [
    "userMinus",
    (r) => `${r.actor} убрал из сообщества ${r.target(true)}`,
  ],
  "member.ban": [
    "ban",
    (r) => {
      const days = r.d.days;
      const length =
        typeof days === "number" ? `на ${periodText(days * 1440)}` : "навсегда";
      const reason = textOf(r.d.reason);
      return `${r.actor} забанил ${r.target(true)} ${length}${reason ? `, причина: «${reason}»` : ""}`;
    },
  ],
  "member.unban": ["userPlus", (r) => `${r.actor} разбанил ${r.target(true)}`],
  "member.timeout": [
    "clock",
    (r) =>
      `${r.actor} дал тайм-аут ${r.target()} на ${periodText(Number(r.d.minutes))}`,
  ],
  "member.timeout_clear": [
    "clock",
    (r) => `${r.actor} снял тайм-аут с ${r.target()}`,
  ],
  "channel.access": [
    "lock",
    (r) => {
      const rules = accessRules(r.d.rules);
      return `${r.actor} настроил доступ к «${r.channel(true)}»: ${rules.length > 0 ? rules.join(", ") : "открыт всем"}`;
    },
  ],
  "channel.command": [
    "shield",
    (r) =>
      `${r.actor} сделал ${r.d.command ? "командирским" : "обычным"} канал «${r.channel(true)}»`,
  ],
  "channel.limit": [
    "users",
    (r) =>
      `${r.actor}: лимит канала «${r.channel(true)}»: ${r.d.new ? `${String(r.d.new)} чел.` : "снят"}`,
  ],
  "voice.mute": ["micOff", (r) => `${r.actor} заглушил ${r.target()}`],
  "voice.unmute": ["mic", (r) => `${r.actor} вернул голос ${r.target()}`],
  "voice.disconnect": [
    "hangUp",
    (r) => `${r.actor} отключил от голоса ${r.target()}`,
  ],
  "voice.move": [
    "speaker",
    (r) =>
      `${r.actor} перенёс ${r.target()} в «${r.channel(false, r.d.channel_id)}»`,
  ],
  "voice.node": [
    "refresh",
    (r) =>
      `${r.actor}: канал «${r.channel(true)}» переведён на голосовой сервер ${String(r.d.node ?? "")}`,
  ],
  "channel.create": [
    "plus",
    (r) => `${r.actor} создал канал «${String(r.d.name ?? "")}»`,
  ],
  "channel.rename": [
    "pencil",
    (r) =>
      `${r.actor} переименовал канал «${String(r.d.old ?? "")}» в «${String(r.d.new ?? "")}»`,
  ],
  "channel.delete": [
    "trash",
    (r) => `${r.actor} удалил канал «${String(r.d.name ?? "")}»`,
  ],
  "community.rename": [
    "pencil",
    (r) =>
      `${r.actor} переименовал сообщество «${String(r.d.old ?? "")}» в «${String(r.d.new ?? "")}»`,
  ],
  "badge.create": [
    "star",
    (r) => `${r.actor} завёл бейдж «${String(r.d.name ?? "")}»`,
  ],
  "badge.delete": [
    "trash",
    (r) => `${r.actor} удалил бейдж «${String(r.d.name ?? "")}»`,
  ],
  "badge.award": [
    "star",
    (r) => `${r.actor} выдал бейдж «${String(r.d.badge ?? "")}»: ${r.target()}`,
  ],
  "badge.revoke": [
    "star",
    (r) =>
      `${r.actor} забрал бейдж «${String(r.d.badge ?? "")}»: ${r.target()}`,
  ],
  "teams.split": [
    "teams",
    (r) =>
      `${r.actor} разделил «${r.channel()}» на команды: ${texts(r.d.teams).join(", ")}`,
  ],
  "teams.regroup": [
    "teams",
    (r) => `${r.actor} собрал команды обратно в «${r.channel()}»`,
  ],
  "role.create": [
    "shield",
    (r) => `${r.actor} создал роль «${String(r.d.name ?? "")}»`,
  ],
  "role.delete": [
    "trash",
    (r) => `${r.actor} удалил роль «${String(r.d.name ?? "")}»`,
  ],
  "role.order": [
    "shield",
    (r) => `${r.actor} переставил роли: ${texts(r.d.order).join(" › ")}`,
  ],
  "role.update": ["shield", roleUpdateText],
};

function readingOf(entry: AuditEntry, detail: Detail): Reading {
  const d: Record<string, unknown> =
    typeof entry.data === "object" && entry.data !== null ? entry.data : {};
  const dataName = (byName: boolean) => (byName ? textOf(d.name) : null);
  return {
    actor: entry.actor?.display_name || "Кто-то",
    d,
    target: (byName = false) =>
      detail.members?.find((m) => m.user.id === entry.target_id)?.user
        .display_name ??
      dataName(byName) ??
      "участник, который ушёл",
    channel: (byName = false, id = entry.target_id) =>
      detail.channels.find((c) => c.id === id)?.name ??
      dataName(byName) ??
      "канал",
  };
}

/** The icon and the sentence of one audit entry. */
export function auditEntryText(entry: AuditEntry, detail: Detail): AuditLine {
  const reading = readingOf(entry, detail);
  const row = ownValue(ROWS, entry.action);
  if (!row)
    return { icon: "info", text: `${reading.actor}: ${String(entry.action)}` };
  const [icon, text] = row;
  return { icon, text: text(reading) };
}
