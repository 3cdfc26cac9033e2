import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { PERMISSION_BITS } from "../../core/permissions";
import {
  channel,
  detail as detailRecord,
  member,
  role,
  user,
} from "../../core/realtime/testRecords";
import type { AuditEntry } from "../../core/records/workspace";
import { accessReach, reachText } from "./accessReach";
import { auditEntryText } from "./auditEntryText";
import { auditTimeText } from "./auditTimeText";
import { loadedRules, rulesToSave } from "./ChannelAccessDialog";
import { periodText } from "./periodText";
import { droppedOn, END_KEY, movedBy } from "./roleOrder";

describe("periodText", () => {
  it.each([
    [10, "10 минут"],
    [1, "1 минуту"],
    [2, "2 минуты"],
    [11, "11 минут"],
    [21, "21 минуту"],
    [22, "22 минуты"],
    [60, "1 час"],
    [120, "2 часа"],
    [660, "11 часов"],
    [1260, "21 час"],
    [1440, "1 день"],
    [2880, "2 дня"],
    [10080, "7 дней"],
    [30240, "21 день"],
    [31680, "22 дня"],
    [90, "90 минут"],
  ])("%i minutes read %s", (minutes, text) => {
    expect(periodText(minutes)).toBe(text);
  });
});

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

describe("auditTimeText under a zone with daylight saving", () => {
  const zone = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = "Europe/Berlin";
  });
  afterAll(() => {
    process.env.TZ = zone;
  });

  // 29 March 2026 is 23 hours long in Berlin: the clocks go forward at 02:00.
  const noon = new Date("2026-03-29T10:30:00Z"); // 12:30 local
  it.each([
    [
      "just after midnight of the same short day",
      "2026-03-28T23:10:00Z",
      "сегодня 00:10",
    ],
    [
      "the day before, less than 24 hours ago",
      "2026-03-28T12:00:00Z",
      "28 мар., 13:00",
    ],
  ])("%s", (_, at, text) => {
    expect(auditTimeText(new Date(at), noon)).toBe(text);
  });
});

describe("role order", () => {
  const ids = ["a", "b", "c"];
  it.each<[string, string[]]>([
    ["up", movedBy(ids, "b", -1)],
    ["down", movedBy(ids, "a", 1)],
  ])("a button swaps with the neighbour (%s)", (_, order) => {
    expect(order).toEqual(["b", "a", "c"]);
  });

  it.each<[string, string[], string[]]>([
    ["the first one up", movedBy(ids, "a", -1), ids],
    ["the last one down", movedBy(ids, "c", 1), ids],
    [
      "dropped on a row goes before it",
      droppedOn(ids, "c", "a"),
      ["c", "a", "b"],
    ],
    [
      "dropped lower goes before that row",
      droppedOn(ids, "a", "c"),
      ["b", "a", "c"],
    ],
    [
      "dropped on the system roles goes last",
      droppedOn(ids, "a", END_KEY),
      ["b", "c", "a"],
    ],
    ["dropped on itself stays", droppedOn(ids, "b", "b"), ids],
    ["dropped on an unknown key stays", droppedOn(ids, "b", "zz"), ids],
  ])("%s", (_, order, expected) => {
    expect(order).toEqual(expected);
  });
});

describe("channel access reach", () => {
  const detail = detailRecord({
    roles: [
      role("channels", {
        position: 3,
        permissions: PERMISSION_BITS.manage_channels,
      }),
      role("core", { position: 2 }),
      role("member", { system: "member", permissions: 27073568 }),
      role("guest", { system: "guest", permissions: 9178112 }),
    ],
    members: [
      member("owner", { role: "owner" }),
      member("m1", { roles: ["member"] }),
      member("m2", { roles: ["member", "core"] }),
      member("g1", { role: "guest", roles: ["guest"] }),
      // A channel manager reaches every channel whatever its rules.
      member("manager", { roles: ["member", "channels"] }),
    ],
  });
  const rule = (role_id: string, level: string) => ({ role_id, level });

  it.each<[string, ReturnType<typeof rule>[], "voice" | "text", object]>([
    ["no rules", [], "voice", { see: 5, enter: 5, talk: 5 }],
    [
      "members only listen",
      [rule("member", "listen")],
      "voice",
      { see: 5, enter: 5, talk: 3 },
    ],
    [
      "members see a text channel only",
      [rule("member", "view")],
      "text",
      { see: 5, enter: 3, talk: 3 },
    ],
    [
      "closed but for the core",
      [rule("member", "hidden"), rule("guest", "hidden"), rule("core", "full")],
      "voice",
      { see: 3, enter: 3, talk: 3 },
    ],
  ])("%s", (_, rules, kind, reach) => {
    expect(accessReach(detail, kind, rules)).toEqual(reach);
  });

  it.each([
    ["voice", 0, 1, "Открыт всем: 1 участник"],
    ["text", 0, 22, "Открыт всем: 22 участника"],
    ["voice", 1, 5, "Видят 3 из 5, заходят 2, говорят 1"],
    ["text", 2, 5, "Видят 3 из 5, читают 2, пишут 1"],
  ] as const)(
    "the %s line with %i rules of %i members",
    (kind, rules, total, text) => {
      expect(reachText(kind, rules, total, { see: 3, enter: 2, talk: 1 })).toBe(
        text,
      );
    },
  );

  it("counts rules it cannot show and saves every role not left as in the community", () => {
    const loaded = loadedRules([
      rule("member", "hidden"),
      rule("core", "custom"),
      rule("guest", "custom"),
    ]);
    expect(loaded).toEqual({ levels: { member: "hidden" }, custom: 2 });
    expect(
      rulesToSave({ ...loaded.levels, core: "full", guest: "inherit" }),
    ).toEqual([rule("member", "hidden"), rule("core", "full")]);
  });
});
