import { describe, expect, it } from "vitest";
import {
  mentionQueryAt,
  mentionedHandles,
  mentionsUser,
  rankMentionCandidates,
  splitMentions,
  type MentionCandidate,
} from "./mentions";

const anyHandle = () => true;

describe("mentions in a body", () => {
  it.each([
    ["mail@host", []],
    ["a/@b", []],
    ["x.@y", []],
    ["_@z", []],
    ["a@@b", []],
    ["(@anna)", ["anna"]],
    ["@anna,", ["anna"]],
    ["@anna.", ["anna"]],
    ["@anna.b hi", ["anna.b"]],
    ["@Anna_1", ["anna_1"]],
    ["@annaя", []],
    ["@все и @everyone, @bob", ["bob"]],
  ])("%s mentions %j", (body, handles) => {
    expect(mentionedHandles(body)).toEqual(handles);
  });

  it("keeps unknown handles and refused everyone words in the plain text", () => {
    const known = (handle: string) => handle === "anna";
    expect(splitMentions("hi @anna and @bob, @все!", known, false)).toEqual([
      { text: "hi " },
      { text: "@anna", handle: "anna" },
      { text: " and @bob, @все!" },
    ]);
    expect(splitMentions("@Все тут", known, true)).toEqual([
      { text: "@Все", everyone: true },
      { text: " тут" },
    ]);
  });

  it("asks about handles lower-cased", () => {
    const asked: string[] = [];
    splitMentions("@Anna_1", (h) => (asked.push(h), false), false);
    expect(asked).toEqual(["anna_1"]);
  });

  it("leaves a body without mentions whole", () => {
    expect(splitMentions("просто текст 🙂", anyHandle, true)).toEqual([
      { text: "просто текст 🙂" },
    ]);
  });
});

describe("mentionQueryAt", () => {
  it.each([
    ["hi @an", 6, { start: 3, query: "an" }],
    ["@", 1, { start: 0, query: "" }],
    ["@Вс", 3, { start: 0, query: "вс" }],
    ["hi @an more", 6, { start: 3, query: "an" }],
    ["hi@an", 5, null],
    ["a/@b", 4, null],
    ["@an b", 5, null],
    [`@${"a".repeat(32)}`, 33, { start: 0, query: "a".repeat(32) }],
    [`@${"a".repeat(33)}`, 34, null],
  ])("%j at %i", (text, caret, expected) => {
    expect(mentionQueryAt(text, caret)).toEqual(expected);
  });
});

describe("rankMentionCandidates", () => {
  const person = (handle: string, name: string): MentionCandidate => ({
    handle,
    name,
  });

  it("ranks handle prefix, name prefix, then containing; others left out", () => {
    const people = [
      person("dan", "Дэн"),
      person("bob", "Bob"),
      person("bobby", "Anton"),
      person("anna", "Анна"),
      person("andrew", "Андрей"),
    ];
    expect(rankMentionCandidates(people, "an").map((p) => p.handle)).toEqual([
      "andrew",
      "anna",
      "bobby",
      "dan",
    ]);
  });

  it("keeps the first limit", () => {
    const people = Array.from({ length: 12 }, (_, i) =>
      person(`u${String(i).padStart(2, "0")}`, `Имя ${i}`),
    );
    expect(rankMentionCandidates(people, "")).toHaveLength(8);
    expect(rankMentionCandidates(people, "", 3)).toHaveLength(3);
  });
});

describe("mentionsUser", () => {
  const me = { id: "me", handle: "anna" };
  it.each([
    ["everyone", { body: "", mentions: [], mention_everyone: true }, true],
    ["listed", { body: "", mentions: ["me"], mention_everyone: false }, true],
    [
      "a list without me wins over the body",
      { body: "@anna", mentions: ["x"], mention_everyone: false },
      false,
    ],
    [
      "no list: the body decides",
      { body: "hey @Anna", mention_everyone: false },
      true,
    ],
    [
      "no list, no handle",
      { body: "hey anna", mention_everyone: false },
      false,
    ],
  ])("%s", (_, message, expected) => {
    expect(
      mentionsUser(message as Parameters<typeof mentionsUser>[0], me),
    ).toBe(expected);
  });

  it("needs a handle to read the body", () => {
    expect(
      mentionsUser({ body: "@anna", mention_everyone: false } as never, {
        id: "me",
        handle: null,
      }),
    ).toBe(false);
  });
});
