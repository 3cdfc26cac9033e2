import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { afterEach, beforeEach, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import {
  channel,
  community,
  detail as detailRecord,
  member,
  user,
} from "../../core/realtime/testRecords";
import type { SearchResult } from "../../core/records/workspace";
import { SearchPalette } from "./SearchPalette";
import type { SearchAction } from "./searchScopes";

// The search palette's cases share one community, two actions and a service whose answers
// each test gives by hand, on fake timers.

export const club = detailRecord({
  community: community("c1", { name: "Клуб" }),
  channels: [
    channel("news", { name: "новости", kind: "text" }),
    channel("hi", { name: "привет", kind: "text" }),
    channel("gen", { name: "Общий" }),
  ],
  members: [
    member("me", { user: user("me", { display_name: "Я" }) }),
    member("v", { user: user("v", { display_name: "Вера", handle: "vera" }) }),
    member("x", {
      user: user("x", { display_name: '<img src=x onerror="alert(1)">' }),
    }),
  ],
});

export const actions: SearchAction[] = [
  { id: "settings", title: "Настройки", icon: "sliders", run: vi.fn() },
  {
    id: "odd",
    title: "Звук (тише) [a] \\ путь",
    icon: "app",
    keys: "Ctrl Shift B",
    run: vi.fn(),
  },
];

export const serverMessage = (id: string, snippet: string) => ({
  id,
  author: user("v", { display_name: "Вера" }),
  snippet,
  channel_id: "news",
  channel_name: "новости",
  community_id: "c1",
  community_name: "Клуб",
  created_at: "2025-02-03T10:00:00.000Z",
});
export const answer = (
  ...messages: ReturnType<typeof serverMessage>[]
): SearchResult => ({
  channels: [],
  people: [],
  messages,
});

/** Each server call waits until the test answers it. */
export function deferredSearch() {
  const calls: {
    q: string;
    resolve: (r: SearchResult) => void;
    reject: (e: unknown) => void;
  }[] = [];
  const search = vi.fn(
    (q: string) =>
      new Promise<SearchResult>((resolve, reject) =>
        calls.push({ q, resolve, reject }),
      ),
  );
  return { api: { search } as unknown as ApiClient, calls, search };
}

export function renderPalette(api: ApiClient) {
  const onOpen = vi.fn();
  const onClose = vi.fn();
  render(
    <SearchPalette
      api={api}
      detail={club}
      friends={[]}
      actions={actions}
      meId="me"
      onOpen={onOpen}
      onClose={onClose}
    />,
  );
  const input = screen.getByRole("textbox", {
    name: "Найти канал, человека или действие",
  });
  const type = (text: string) =>
    fireEvent.change(input, { target: { value: text } });
  const press = (key: string, init: KeyboardEventInit = {}) =>
    fireEvent.keyDown(input, { key, ...init });
  const rows = () =>
    screen
      .queryAllByRole("option")
      .map(
        (o) =>
          o.textContent + (o.classList.contains("is-stale") ? " !stale" : ""),
      );
  return { input, type, press, rows, onOpen, onClose };
}

export const settle = (ms = 300) => act(() => vi.advanceTimersByTime(ms));
export const answerCall = (
  call: { resolve: (r: SearchResult) => void },
  result: SearchResult,
) => act(async () => call.resolve(result));

/** Fake timers for each case, and nothing left behind: the page, the clock, the recent queries. */
export function paletteCases() {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
    localStorage.clear();
  });
}
