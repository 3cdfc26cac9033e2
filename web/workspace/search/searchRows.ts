import type { SearchResult } from "../../core/records/workspace";
import {
  GROUP_PREVIEW_ROWS,
  type LocalResult,
  type SearchGroup,
  type SearchRow,
  type SearchScope,
} from "./searchScopes";

/** The service's answer merged in, and whether it answered an older query than the shown one. */
export interface MergedAnswer {
  result: SearchResult;
  stale: boolean;
}

type GroupScope = SearchGroup["scope"];

const GROUPS: readonly { scope: GroupScope; title: string }[] = [
  { scope: "channels", title: "Каналы" },
  { scope: "people", title: "Люди" },
  { scope: "actions", title: "Действия" },
  { scope: "messages", title: "Сообщения" },
];

/**
 * Local rows first, then the service's rows not already there. Rows that only an older
 * query's answer brought are stale: shown so the list does not jump, never opened.
 */
export function mergeRows(
  local: LocalResult,
  server: MergedAnswer | null,
): Record<GroupScope, SearchRow[]> {
  const stale = server?.stale === true;
  const found = server?.result;
  const channelIds = new Set(local.channels.map((c) => c.id));
  const personIds = new Set(local.people.map((p) => p.user.id));
  return {
    channels: [
      ...local.channels.map((channel) => ({ channel, stale: false })),
      ...(found?.channels ?? [])
        .filter((c) => !channelIds.has(c.id))
        .map((channel) => ({ channel, stale })),
    ].map(({ channel, stale }) => ({
      kind: "channel",
      key: `c:${channel.id}`,
      channel,
      stale,
    })),
    people: [
      ...local.people.map((person) => ({ person, stale: false })),
      ...(found?.people ?? [])
        .filter((p) => !personIds.has(p.user.id))
        .map((person) => ({ person, stale })),
    ].map(({ person, stale }) => ({
      kind: "person",
      key: `p:${person.user.id}`,
      person,
      stale,
    })),
    actions: local.actions.map((action) => ({
      kind: "action",
      key: `a:${action.id}`,
      action,
    })),
    messages: (found?.messages ?? []).map((message) => ({
      kind: "message",
      key: `m:${message.id}`,
      message,
      stale,
    })),
  };
}

/**
 * The groups to show. "Всё" previews each group (only actions before anything is typed) and
 * ends a longer one with a "more" row; another scope lists its own group whole.
 */
export function searchGroups(
  scope: SearchScope,
  query: string,
  rows: Record<GroupScope, SearchRow[]>,
): SearchGroup[] {
  if (scope !== "all") {
    const group = GROUPS.find((g) => g.scope === scope)!;
    return rows[scope].length > 0 ? [{ ...group, rows: rows[scope] }] : [];
  }
  return GROUPS.filter((g) => query !== "" || g.scope === "actions")
    .filter((g) => rows[g.scope].length > 0)
    .map((g) => {
      const all = rows[g.scope];
      if (query === "" || all.length <= GROUP_PREVIEW_ROWS)
        return { ...g, rows: all };
      const rest = all.length - GROUP_PREVIEW_ROWS;
      return {
        ...g,
        rows: [
          ...all.slice(0, GROUP_PREVIEW_ROWS),
          { kind: "more", key: `more:${g.scope}`, scope: g.scope, count: rest },
        ],
      };
    });
}
