import { vi } from "vitest";
import { ApiClient } from "../api/apiClient";
import { installFakeFetch, json, type SentRequest } from "../api/fakeFetch";
import type { CommunityDetail, Member } from "../records/communities";
import type { Message } from "../records/messages";
import { fakeSockets } from "./fakeWebSocket";
import { RealtimeStore } from "./realtimeStore";
import { community, detail, member } from "./testRecords";

// Test helper: a realtime store over the real API client, a scripted service and fake sockets.

export type Reply = unknown | ((request: SentRequest, url: URL) => unknown);

export const BASE = "http://svc.test";

export interface HarnessOptions {
  communities?: unknown;
  details?: Record<string, CommunityDetail>;
  members?: Record<string, Member[]>;
  messages?: Record<string, Message[]>;
  /** Extra answers by "METHOD /path", checked first. */
  routes?: Record<string, Reply>;
  storedSelection?: string | null;
  /** More of the page's storage at the start, by key. */
  stored?: Record<string, string>;
}

function memoryStorage(initial: Record<string, string>) {
  const data = new Map(Object.entries(initial));
  return {
    data,
    getItem: (key: string) => data.get(key) ?? null,
    setItem: (key: string, value: string) => void data.set(key, value),
  };
}

/** Members as the members endpoint pages them: by user id, "after" as the cursor. */
function membersPage(all: Member[], url: URL, version: string) {
  const limit = Number(url.searchParams.get("limit"));
  const after = url.searchParams.get("after");
  const sorted = [...all].sort((a, b) => (a.user.id < b.user.id ? -1 : 1));
  const from =
    after === null ? sorted : sorted.filter((m) => m.user.id > after);
  return { members: from.slice(0, limit), version };
}

export function realtimeHarness(options: HarnessOptions = {}) {
  const details = options.details ?? { c1: detail() };
  const communities =
    options.communities ?? Object.keys(details).map((id) => community(id));
  const members = options.members ?? {};
  const messages = options.messages ?? {};
  const { sent } = installFakeFetch(async (request) => {
    const url = new URL(request.url);
    const key = `${request.method} ${url.pathname}`;
    const route = options.routes?.[key];
    if (route !== undefined) {
      const answer =
        typeof route === "function" ? await route(request, url) : route;
      return answer instanceof Response ? answer : json(answer ?? {});
    }
    const parts = url.pathname.split("/").slice(2);
    if (key === "GET /api/communities") return json(communities);
    if (parts[0] === "communities" && parts.length === 2)
      return details[parts[1]]
        ? json(details[parts[1]])
        : json({ detail: "Сообщество не найдено" }, 404);
    if (parts[0] === "communities" && parts[2] === "members")
      return json(
        membersPage(
          members[parts[1]] ?? [],
          url,
          details[parts[1]]?.members_version ?? "v1",
        ),
      );
    if (parts[0] === "channels" && parts[2] === "messages")
      return json(messages[parts[1]] ?? []);
    if (parts[0] === "channels" && parts[2] === "read")
      return new Response(null, { status: 204 });
    return json({ detail: `нет ответа для ${key}` }, 500);
  });
  const sockets = fakeSockets();
  const storage = memoryStorage({
    ...options.stored,
    ...(options.storedSelection
      ? { "ramb-lora:last-community": options.storedSelection }
      : {}),
  });
  const onAuthLost = vi.fn();
  const onVoiceAction = vi.fn();
  const api = new ApiClient(BASE, "token-1");
  const store = new RealtimeStore({
    api,
    userId: "me",
    onAuthLost,
    onVoiceAction,
    createSocket: sockets.create,
    random: () => 0,
    storage,
  });
  const requests = (path: string, method = "GET") =>
    sent.filter((r) => r.method === method && new URL(r.url).pathname === path);
  return {
    store,
    sockets,
    sent,
    requests,
    storage,
    onAuthLost,
    onVoiceAction,
    socket: () => sockets.last(),
  };
}

/** Lets pending promises and fake timers of zero length run. */
export async function settle(ms = 0) {
  await vi.advanceTimersByTimeAsync(ms);
}

export function crowd(n: number, prefix = "u"): Member[] {
  return Array.from({ length: n }, (_, i) =>
    member(`${prefix}${String(i).padStart(5, "0")}`),
  );
}
