import type { IconName } from "../../kit";
import type { Channel } from "../../core/records/communities";
import type { SearchResult } from "../../core/records/workspace";
import type { UserSummary } from "../../core/records/users";

export type SearchScope =
  "all" | "channels" | "people" | "messages" | "actions";

/** The palette's tabs, in tab order; a typed prefix picks its tab's scope. */
export const SEARCH_SCOPES: readonly {
  id: SearchScope;
  label: string;
  prefix: string | null;
}[] = [
  { id: "all", label: "Всё", prefix: null },
  { id: "channels", label: "Каналы", prefix: "#" },
  { id: "people", label: "Люди", prefix: "@" },
  { id: "messages", label: "Сообщения", prefix: null },
  { id: "actions", label: "Действия", prefix: ">" },
];

export const GROUP_PREVIEW_ROWS = 4;
export const RECENT_QUERIES_MAX = 5;
export const SERVER_SEARCH_DELAY_MS = 300;
export const SEARCH_WAITING_MS = 200;
export const SEARCH_SLOW_MS = 2500;
export const QUERY_MAX_LENGTH = 100;
/** The server is asked only from this many characters on. */
export const SERVER_QUERY_MIN = 2;

/** One of the workspace's commands offered in the palette. */
export interface SearchAction {
  id: string;
  title: string;
  icon: IconName;
  keys?: string;
  run: () => void;
}

export type ServerChannel = SearchResult["channels"][number];
export type ServerMessage = SearchResult["messages"][number];

/** A channel row: a local one carries the loaded community's name. */
export interface FoundChannel {
  id: string;
  community_id: string;
  community_name: string;
  name: string;
  kind: Channel["kind"];
}

export interface FoundPerson {
  user: UserSummary;
  friend: boolean;
}

export type SearchRow =
  | { kind: "channel"; key: string; channel: FoundChannel; stale?: boolean }
  | { kind: "person"; key: string; person: FoundPerson; stale?: boolean }
  | { kind: "action"; key: string; action: SearchAction; stale?: boolean }
  | { kind: "message"; key: string; message: ServerMessage; stale?: boolean }
  | {
      kind: "more";
      key: string;
      scope: SearchScope;
      count: number;
      stale?: boolean;
    };

export interface SearchGroup {
  scope: Exclude<SearchScope, "all">;
  title: string;
  rows: SearchRow[];
}

export interface LocalResult {
  channels: FoundChannel[];
  people: FoundPerson[];
  messages: ServerMessage[];
  actions: SearchAction[];
}
