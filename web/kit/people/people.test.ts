import {
  afterAll,
  afterEach,
  beforeEach,
  describe,
  expect,
  it,
  vi,
} from "vitest";
import { accountAge } from "./accountAge";
import {
  avatarUrl,
  defaultAvatarUrl,
  fnv1a32,
  PELKIN_AVATARS,
  SYSTEM_USER_ID,
} from "./avatarUrl";
import {
  activeActivity,
  effectiveStatus,
  memberPresence,
  statusLabel,
  statusLine,
} from "./presence";
import { ACTIVITY_EXPIRY, activityIcon } from "./statuses";
import { sinceText, untilText } from "./timeTexts";

// Clock texts are local times; the tests pin the zone so that the literal ISO times
// below mean the same wherever the suite runs. Node follows a changed TZ at once.
const machineZone = process.env.TZ;
process.env.TZ = "Europe/Moscow";
afterAll(() => {
  if (machineZone === undefined) delete process.env.TZ;
  else process.env.TZ = machineZone;
});

const at = (y: number, mo: number, d: number, h = 12, mi = 0) =>
  new Date(y, mo - 1, d, h, mi);
const minutesAgo = (now: Date, m: number) =>
  new Date(now.getTime() - m * 60_000).toISOString();

describe("fnv1a32 and avatarUrl", () => {
  it.each([
    ["", 2166136261, "chocolate"],
    ["abc", 440920331, "hazelnut"],
  ])("hashes %j to %i, picture %s", (key, hash, picture) => {
    expect(fnv1a32(key)).toBe(hash);
    expect(defaultAvatarUrl(key)).toBe(`/avatars/${picture}.webp`);
  });

  it("hashes UTF-16 code units and stays unsigned", () => {
    // One code unit each for Cyrillic; two for a character outside the basic plane.
    expect(fnv1a32("я")).toBe(Math.imul(2166136261 ^ 0x44f, 16777619) >>> 0);
    expect(fnv1a32("😀")).toBe(
      Math.imul(Math.imul(2166136261 ^ 0xd83d, 16777619) ^ 0xde00, 16777619) >>>
        0,
    );
    for (const key of ["x", "Анна", "🙂🙂", "a".repeat(10_000)])
      expect(fnv1a32(key)).toBeGreaterThanOrEqual(0);
  });

  it("gives the same picture for the same key every time, spread over the set", () => {
    const seen = new Set<string>();
    for (let i = 0; i < 200; i++) {
      const url = defaultAvatarUrl(`user-${i}`);
      expect(defaultAvatarUrl(`user-${i}`)).toBe(url);
      seen.add(url);
    }
    expect(seen.size).toBe(PELKIN_AVATARS.length);
  });

  it.each([
    [
      "the system account shows the product mark",
      [SYSTEM_USER_ID, "/u/x.png", false, "mango"],
      "/brand/pelk-icon.svg",
    ],
    [
      "an upload wins over a chosen picture",
      ["u1", "https://cdn/u1.webp", false, "mango"],
      "https://cdn/u1.webp",
    ],
    [
      "a chosen picture without an upload",
      ["u1", null, false, "mango"],
      "/avatars/mango.webp",
    ],
    [
      "a guest who once chose a picture gets the guest picture",
      ["u1", null, true, "mango"],
      "/avatars/guest.svg",
    ],
    [
      "a guest with an upload keeps the upload",
      ["u1", "/up/g.png", true, null],
      "/up/g.png",
    ],
    [
      "an unknown picture falls back to the hash",
      ["abc", null, false, "waffle"],
      "/avatars/hazelnut.webp",
    ],
    [
      "a prototype key is not a picture",
      ["abc", null, false, "constructor"],
      "/avatars/hazelnut.webp",
    ],
    [
      "nothing chosen uses the hash",
      ["", undefined, false, undefined],
      "/avatars/chocolate.webp",
    ],
  ] as const)("%s", (_, [id, url, guest, pelkin], expected) => {
    expect(avatarUrl(id, url, guest, pelkin)).toBe(expected);
  });
});

describe("presence", () => {
  const now = at(2025, 3, 10, 12, 0);

  it.each([
    ["a record's own presence", { presence: "dnd" }, undefined, "dnd"],
    ["the online flag without presence", { online: true }, undefined, "online"],
    ["no flag at all", {}, undefined, "offline"],
    [
      "an invisible viewer looking at themself",
      { presence: "offline" },
      { status: "invisible" },
      "invisible",
    ],
    ["a visible viewer", { presence: "away" }, { status: "online" }, "away"],
    [
      "an unknown presence value",
      { presence: "__proto__" },
      undefined,
      "offline",
    ],
  ] as const)("memberPresence: %s", (_, record, viewer, expected) => {
    expect(memberPresence(record, viewer)).toBe(expected);
  });

  it.each([
    [{}, "online", "online"],
    [{}, "away", "away"],
    [{ status: "online", auto_away: false }, "away", "online"],
    [{ status: "dnd" }, "away", "dnd"],
    [{ status: "invisible" }, "offline", "invisible"],
    [{ status: "online" }, "online", "online"],
  ] as const)("effectiveStatus(%j, %s) → %s", (me, seen, expected) => {
    expect(effectiveStatus(me, seen)).toBe(expected);
  });

  it.each([
    [null, null],
    [0.5, "только что"],
    [-30, "только что"],
    [1, "1 мин"],
    [59, "59 мин"],
    [60, "1 ч"],
    [23 * 60 + 59, "23 ч"],
    [24 * 60, "1 дн"],
    [49 * 60, "2 дн"],
  ])("sinceText %s minutes ago → %s", (minutes, expected) => {
    const iso = minutes === null ? null : minutesAgo(now, minutes);
    expect(sinceText(iso, now)).toBe(expected);
  });

  it.each([
    [
      "later today",
      at(2025, 3, 10, 23, 30),
      at(2025, 3, 10, 23, 45),
      "до 23:45",
    ],
    [
      "an hour ago",
      at(2025, 3, 10, 23, 30),
      at(2025, 3, 10, 22, 30),
      "до 22:30",
    ],
    [
      "just after midnight",
      at(2025, 3, 10, 23, 30),
      at(2025, 3, 11, 0, 10),
      "до завтра, 00:10",
    ],
    [
      "the day after tomorrow",
      at(2025, 3, 10, 9, 0),
      at(2025, 3, 12, 8, 5),
      "до 12.03",
    ],
    [
      "into the next year",
      at(2025, 12, 31, 9, 0),
      at(2026, 1, 2, 9, 0),
      "до 02.01",
    ],
  ])("untilText %s", (_, nowAt, end, expected) => {
    expect(untilText(end.toISOString(), nowAt)).toBe(expected);
  });

  it("untilText reads service times (UTC) in the local zone", () => {
    const nowUtc = new Date("2025-03-10T20:30:00Z"); // 23:30 in Moscow
    expect(untilText("2025-03-10T21:10:00Z", nowUtc)).toBe("до завтра, 00:10");
    expect(untilText("2025-03-10T20:45:00Z", nowUtc)).toBe("до 23:45");
  });

  it("untilText and sinceText give nothing for a missing or broken time", () => {
    for (const bad of [null, undefined, "", "вчера"]) {
      expect(untilText(bad, now)).toBeNull();
      expect(sinceText(bad, now)).toBeNull();
    }
  });

  const playing = { text: "Рейд в 21:00", icon: "gamepad", until: null };
  const expired = { text: "Обед", icon: "coffee", until: minutesAgo(now, 1) };
  const since = minutesAgo(now, 5);

  it.each([
    ["offline with an activity", "offline", { activity: playing }, null],
    [
      "online with an activity",
      "online",
      { activity: playing },
      "Рейд в 21:00",
    ],
    [
      "away with an activity",
      "away",
      { activity: playing, presence_since: since },
      "Рейд в 21:00",
    ],
    ["dnd", "dnd", {}, "не беспокоить"],
    [
      "away with a since time",
      "away",
      { presence_since: since },
      "не на месте · 5 мин",
    ],
    [
      "away, expired activity, no since",
      "away",
      { activity: expired },
      "не на месте",
    ],
    ["invisible", "invisible", {}, "невидимый"],
    ["online", "online", { activity: expired }, null],
  ] as const)("statusLine: %s", (_, status, record, expected) => {
    expect(statusLine(status, record, now)).toBe(expected);
  });

  it.each([
    ["invisible", {}, "Невидимый: для других не в сети"],
    ["away", { presence_since: since }, "Не на месте · 5 мин"],
    ["dnd", { presence_since: since }, "Не беспокоить · 5 мин"],
    ["dnd", {}, "Не беспокоить"],
    ["online", { presence_since: since }, "В сети"],
    ["offline", {}, "Не в сети"],
  ] as const)("statusLabel %s %j", (status, record, expected) => {
    expect(statusLabel(status, record, now)).toBe(expected);
  });

  it.each([
    ["no activity", null, false],
    ["blank text", { text: "  ", icon: null, until: null }, false],
    ["no end", playing, true],
    ["ends later", { ...playing, until: minutesAgo(now, -1) }, true],
    ["ended", expired, false],
    ["ends right now", { ...playing, until: now.toISOString() }, false],
    ["broken end", { ...playing, until: "скоро" }, false],
  ] as const)("activeActivity: %s", (_, activity, active) => {
    expect(activeActivity({ activity }, now)).toBe(active ? activity : null);
  });

  it("maps activity icon ids, refusing unknown ones", () => {
    expect(activityIcon("night")).toBe("night");
    expect(activityIcon("toString")).toBeNull();
    expect(activityIcon(null)).toBeNull();
  });
});

describe("ACTIVITY_EXPIRY", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it.each([
    ["30m", at(2025, 3, 10, 12, 30)],
    ["1h", at(2025, 3, 10, 13, 0)],
    ["4h", at(2025, 3, 10, 16, 0)],
    ["today", new Date(2025, 2, 10, 23, 59, 59)],
    ["never", null],
  ])("%s ends at %s", (id, expected) => {
    const preset = ACTIVITY_EXPIRY.find((p) => p.id === id)!;
    expect(preset.until(at(2025, 3, 10, 12, 0))).toEqual(expected);
  });
});

describe("accountAge", () => {
  const now = at(2025, 6, 1, 12);
  const daysAgo = (d: number) =>
    new Date(now.getTime() - d * 86_400_000).toISOString();

  it.each([
    [0, "создан сегодня", true],
    [1, "создан 1 день назад", true],
    [3, "создан 3 дня назад", true],
    [6, "создан 6 дней назад", true],
    [7, "создан 7 дней назад", false],
    [21, "создан 21 день назад", false],
    [30, "создан 30 дней назад", false],
    [31, "создан 1 месяц назад", false],
    [61, "создан 2 месяца назад", false],
    [152, "создан 5 месяцев назад", false],
    [364, "создан 11 месяцев назад", false],
    [365, "создан 1 год назад", false],
    [730, "создан 2 года назад", false],
    [5 * 365 + 2, "создан 5 лет назад", false],
    [-3, "создан сегодня", true],
  ])("%i days → %s", (days, text, fresh) => {
    expect(accountAge(daysAgo(days), now)).toEqual({ text, fresh });
  });
});
