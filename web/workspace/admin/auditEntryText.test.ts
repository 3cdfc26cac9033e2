import { describe, expect, it } from "vitest";
import {
  channel,
  detail as detailRecord,
  member,
  user,
} from "../../core/realtime/testRecords";
import type { AuditEntry } from "../../core/records/workspace";
import { auditEntryText } from "./auditEntryText";

describe("auditEntryText", () => {
  const detail = detailRecord({
    channels: [channel("lobby", { name: "Общий" })],
    members: [member("vera", { user: user("vera", { display_name: "Вера" }) })],
  });
  const entry = (
    action: string,
    data: Record<string, unknown>,
    target_id: string | null = "vera",
  ): AuditEntry => ({
    id: "e1",
    actor: user("alice", { display_name: "Алиса" }),
    action,
    target_id,
    data,
    created_at: "2026-12-16T09:05:00Z",
  });

  it.each<[string, AuditEntry, string, string]>([
    [
      "member.role",
      entry("member.role", { old: "member", new: "admin" }),
      "user",
      "Алиса: Вера, участник → админ",
    ],
    [
      "member.role outside the legacy names",
      entry("member.role", { old: "member", new: "constructor" }),
      "user",
      "Алиса: Вера, участник → constructor",
    ],
    [
      "member.roles",
      entry("member.roles", { added: ["Капитан"], removed: ["Основа"] }),
      "shield",
      "Алиса поменял роли: Вера (+ Капитан, − Основа)",
    ],
    [
      "member.roles with lists that are not lists",
      entry("member.roles", { added: "Капитан", removed: { 0: "x" } }),
      "shield",
      "Алиса поменял роли: Вера ()",
    ],
    [
      "a kick of someone who left, with the name kept",
      entry("member.kick", { name: "Глеб" }, "gone"),
      "userMinus",
      "Алиса убрал из сообщества Глеб",
    ],
    [
      "a timeout of someone who left, without a fallback",
      entry("member.timeout", { minutes: 60, name: "Глеб" }, "gone"),
      "clock",
      "Алиса дал тайм-аут участник, который ушёл на 1 час",
    ],
    [
      "a ban with its reason",
      entry("member.ban", { days: 30, reason: "флуд" }),
      "ban",
      "Алиса забанил Вера на 30 дней, причина: «флуд»",
    ],
    [
      "a ban for good",
      entry("member.ban", { days: null, reason: "" }),
      "ban",
      "Алиса забанил Вера навсегда",
    ],
    ["an unban", entry("member.unban", {}), "userPlus", "Алиса разбанил Вера"],
    [
      "a lifted timeout",
      entry("member.timeout_clear", {}),
      "clock",
      "Алиса снял тайм-аут с Вера",
    ],
    [
      "access rules",
      entry(
        "channel.access",
        { name: "Общий", rules: { Участник: "hidden", Гость: "custom" } },
        "lobby",
      ),
      "lock",
      "Алиса настроил доступ к «Общий»: Участник: скрыт, Гость: custom",
    ],
    [
      "access opened",
      entry("channel.access", { name: "старое", rules: {} }, "gone"),
      "lock",
      "Алиса настроил доступ к «старое»: открыт всем",
    ],
    [
      "a command channel",
      entry("channel.command", { command: true }, "lobby"),
      "shield",
      "Алиса сделал командирским канал «Общий»",
    ],
    [
      "a limit lifted",
      entry("channel.limit", { new: 0, name: "x" }, "lobby"),
      "users",
      "Алиса: лимит канала «Общий»: снят",
    ],
    [
      "a limit set",
      entry("channel.limit", { new: 5 }, "lobby"),
      "users",
      "Алиса: лимит канала «Общий»: 5 чел.",
    ],
    [
      "a move",
      entry("voice.move", { channel_id: "lobby" }),
      "speaker",
      "Алиса перенёс Вера в «Общий»",
    ],
    [
      "a move to a channel that is gone",
      entry("voice.move", { channel_id: "gone", name: "x" }),
      "speaker",
      "Алиса перенёс Вера в «канал»",
    ],
    [
      "a rename",
      entry("channel.rename", { old: "a", new: "b" }, "lobby"),
      "pencil",
      "Алиса переименовал канал «a» в «b»",
    ],
    [
      "a team split",
      entry("teams.split", { teams: ["Синие", "Красные"] }, "lobby"),
      "teams",
      "Алиса разделил «Общий» на команды: Синие, Красные",
    ],
    [
      "a role order",
      entry("role.order", { order: ["Капитан", "Основа"] }, null),
      "shield",
      "Алиса переставил роли: Капитан › Основа",
    ],
    [
      "a role update",
      entry(
        "role.update",
        {
          name: ["Кэп", "Капитан"],
          color: "teal",
          hoist: false,
          added: ["speak", "constructor"],
          removed: ["move_members"],
        },
        null,
      ),
      "shield",
      "Алиса изменил роль «Капитан»: название «Кэп» → «Капитан»; цвет; не показывать отдельно; + говорить; − переносить между каналами",
    ],
    [
      "an unknown action",
      entry("party.throw", {}),
      "info",
      "Алиса: party.throw",
    ],
    [
      "an action named after the prototype",
      entry("constructor", {}),
      "info",
      "Алиса: constructor",
    ],
    [
      "an action named __proto__",
      entry("__proto__", {}),
      "info",
      "Алиса: __proto__",
    ],
  ])("%s", (_, given, icon, text) => {
    expect(auditEntryText(given, detail)).toEqual({ icon, text });
  });

  it("names an actor without a name as someone", () => {
    const nameless = {
      ...entry("member.unban", {}),
      actor: user("x", { display_name: "" }),
    };
    expect(auditEntryText(nameless, detail).text).toBe("Кто-то разбанил Вера");
  });
});
