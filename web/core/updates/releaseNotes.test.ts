import { beforeEach, describe, expect, it } from "vitest";
import { CLIENT_VERSION } from "../api/version";
import { CHANGELOG } from "./changelog";
import {
  CHANGELOG_ENTRIES,
  SEEN_VERSION_KEY,
  changesSince,
  compareVersions,
  parseChangelog,
  splitReleaseNotes,
  takeUnseenChanges,
} from "./releaseNotes";

describe("versions", () => {
  it.each([
    ["0.10.0", "0.9.3", 1],
    ["v0.22", "0.22.0", 0],
    ["0.22.1", "0.22.1", 0],
    ["0.2.0", "0.22.1", -1],
    ["1.x.0", "1.0.0", 0],
  ])("%s against %s is %i", (a, b, sign) =>
    expect(compareVersions(a, b)).toBe(sign),
  );
});

describe("release notes text", () => {
  const text = [
    "- before any heading",
    "## v1.2.0  ",
    "",
    "-  first ",
    "  * second",
    "-not a bullet",
    "## 1.1",
    "- kept under 1.2.0: the heading above is not a version",
    "## 1.0.0",
    "- old",
  ].join("\r\n");

  it("opens an entry per version heading and takes only real bullets", () => {
    expect(parseChangelog(text)).toEqual([
      {
        version: "1.2.0",
        items: [
          "first",
          "second",
          "kept under 1.2.0: the heading above is not a version",
        ],
      },
      { version: "1.0.0", items: ["old"] },
    ]);
  });

  it("picks the versions after one and up to another", () => {
    const entries = parseChangelog(text);
    expect(
      changesSince("1.0.0", "1.2.0", entries).map((e) => e.version),
    ).toEqual(["1.2.0"]);
    expect(
      changesSince("0.1.0", "1.1.9", entries).map((e) => e.version),
    ).toEqual(["1.0.0"]);
  });

  it("splits an update's notes into items", () => {
    expect(
      splitReleaseNotes("- один\n\n  * два\nтри\n-5 дБ тише\n*\n"),
    ).toEqual(["один", "два", "три", "-5 дБ тише"]);
    expect(splitReleaseNotes(null)).toEqual([]);
  });
});

describe("unseen changes", () => {
  beforeEach(() => localStorage.clear());

  it.each([
    ["a fresh install", null, false, false],
    ["a user from before the key", null, true, true],
    ["an update", "0.2.0", false, true],
    ["the same version", CLIENT_VERSION, true, false],
    ["a downgrade", "9.0.0", true, false],
  ])("%s", (_, stored, hasSession, shows) => {
    if (stored !== null) localStorage.setItem(SEEN_VERSION_KEY, stored);
    const notes = takeUnseenChanges(hasSession);
    expect(notes.length > 0).toBe(shows);
    expect(localStorage.getItem(SEEN_VERSION_KEY)).toBe(CLIENT_VERSION);
    // Taken once: the next page sees nothing.
    expect(takeUnseenChanges(hasSession)).toEqual([]);
  });
});

describe("the shipped notes", () => {
  it("cover 47 versions from 0.22.1 down to 0.2.0 with 228 items, newest first", () => {
    expect(CHANGELOG_ENTRIES).toHaveLength(47);
    expect(CHANGELOG_ENTRIES.flatMap((e) => e.items)).toHaveLength(228);
    expect(CHANGELOG_ENTRIES[0].version).toBe(CLIENT_VERSION);
    expect(CHANGELOG_ENTRIES.at(-1)!.version).toBe("0.2.0");
    for (const [newer, older] of CHANGELOG_ENTRIES.slice(0, -1).map(
      (e, i) => [e, CHANGELOG_ENTRIES[i + 1]] as const,
    ))
      expect(compareVersions(newer.version, older.version)).toBe(1);
    for (const entry of CHANGELOG_ENTRIES)
      expect(entry.items.length).toBeGreaterThan(0);
  });

  it("keep the heading, the authors' note and the two examples as they stand", () => {
    expect(CHANGELOG.split("\r\n").slice(0, 4)).toEqual([
      "# Что нового",
      "",
      "Пишем коротко и по-человечески: что изменилось для пользователя. Без технических подробностей.",
      "Раздел каждой версии начинается с «## версия» — его текст попадает в окно обновления.",
    ]);
    expect(CHANGELOG_ENTRIES[0].items).toEqual([
      "Под карточками мероприятий и опросов в чате появился отступ, следующее сообщение больше не прилипает",
      "pelk из Microsoft Store: если нужно обновиться, кнопка откроет страницу pelk в магазине",
    ]);
    expect(CHANGELOG_ENTRIES.at(-1)!.items).toEqual([
      "Сообщества, текстовые и голосовые каналы, чат",
      "Вход через Steam, по email или гостем по ссылке-приглашению",
      "Видно, кто сидит в каком голосовом канале, не заходя в него",
    ]);
  });

  it("lose no line to the parser: past the authors' note every line is a heading, a blank or an item", () => {
    expect(CHANGELOG).not.toMatch(/[^\r]\n/);
    const body = CHANGELOG.split("\r\n").slice(4);
    const headings = body.filter((l) => l.startsWith("## "));
    const items = body.filter((l) => l.startsWith("- "));
    const blanks = body.filter((l) => l === "");
    expect(headings.length + items.length + blanks.length).toBe(body.length);
    expect(headings).toHaveLength(CHANGELOG_ENTRIES.length);
    expect(items).toHaveLength(228);
  });
});
