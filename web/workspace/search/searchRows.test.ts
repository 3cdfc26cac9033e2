import { describe, expect, it } from "vitest";
import { user } from "../../core/realtime/testRecords";
import type { SearchResult } from "../../core/records/workspace";
import { mergeRows, searchGroups } from "./searchRows";
import type { FoundChannel, LocalResult, SearchAction } from "./searchScopes";

const channel = (id: string): FoundChannel => ({
  id,
  community_id: "c1",
  community_name: "Клуб",
  name: id,
  kind: "text",
});
const action = (id: string): SearchAction => ({
  id,
  title: id,
  icon: "app",
  run: () => {},
});
const local = (over: Partial<LocalResult> = {}): LocalResult => ({
  channels: [],
  people: [],
  messages: [],
  actions: [],
  ...over,
});
const server = (over: Partial<SearchResult> = {}): SearchResult => ({
  channels: [],
  people: [],
  messages: [],
  ...over,
});
const message = (id: string) => ({
  id,
  author: user("a"),
  snippet: id,
  channel_id: "t1",
  channel_name: "общий-чат",
  community_id: "c1",
  community_name: "Клуб",
  created_at: "2025-01-15T09:00:00.000Z",
});

const keys = (rows: { key: string; stale?: boolean }[]) =>
  rows.map((r) => (r.stale ? `${r.key}!` : r.key));

describe("mergeRows", () => {
  const found = local({
    channels: [channel("a"), channel("b")],
    people: [{ user: user("u1"), friend: true }],
    actions: [action("mic")],
  });
  const answer = server({
    channels: [
      { ...channel("b"), kind: "text" },
      { ...channel("x"), kind: "voice" },
    ],
    people: [
      { user: user("u1"), friend: false },
      { user: user("u2"), friend: false },
    ],
    messages: [message("m1")],
  });

  it("puts local rows first and adds the service's rows not already there", () => {
    const rows = mergeRows(found, { result: answer, stale: false });
    expect({
      channels: keys(rows.channels),
      people: keys(rows.people),
      actions: keys(rows.actions),
      messages: keys(rows.messages),
    }).toEqual({
      channels: ["c:a", "c:b", "c:x"],
      people: ["p:u1", "p:u2"],
      actions: ["a:mic"],
      messages: ["m:m1"],
    });
  });

  it("marks stale only the rows an older query's answer alone brought", () => {
    const rows = mergeRows(found, { result: answer, stale: true });
    expect([
      ...keys(rows.channels),
      ...keys(rows.people),
      ...keys(rows.messages),
    ]).toEqual(["c:a", "c:b", "c:x!", "p:u1", "p:u2!", "m:m1!"]);
  });

  it("without an answer lists the local rows only", () => {
    const rows = mergeRows(found, null);
    expect(keys(rows.channels)).toEqual(["c:a", "c:b"]);
    expect(rows.messages).toEqual([]);
  });
});

describe("searchGroups", () => {
  const many = mergeRows(
    local({
      channels: ["1", "2", "3", "4", "5", "6"].map(channel),
      actions: [action("mic"), action("sound")],
    }),
    { result: server({ messages: [message("m1")] }), stale: false },
  );
  const shape = (groups: ReturnType<typeof searchGroups>) =>
    groups.map((g) => [g.title, keys(g.rows)]);

  it("previews four rows a group in «Всё» and counts the rest in a «more» row", () => {
    expect(shape(searchGroups("all", "x", many))).toEqual([
      ["Каналы", ["c:1", "c:2", "c:3", "c:4", "more:channels"]],
      ["Действия", ["a:mic", "a:sound"]],
      ["Сообщения", ["m:m1"]],
    ]);
    const more = searchGroups("all", "x", many)[0]!.rows[4];
    expect(more).toMatchObject({ kind: "more", scope: "channels", count: 2 });
  });

  it("shows only the actions before anything is typed", () => {
    expect(shape(searchGroups("all", "", many))).toEqual([
      ["Действия", ["a:mic", "a:sound"]],
    ]);
  });

  it("lists one scope's group whole and nothing for an empty scope", () => {
    expect(shape(searchGroups("channels", "x", many))).toEqual([
      ["Каналы", ["c:1", "c:2", "c:3", "c:4", "c:5", "c:6"]],
    ]);
    expect(searchGroups("people", "x", many)).toEqual([]);
  });
});
