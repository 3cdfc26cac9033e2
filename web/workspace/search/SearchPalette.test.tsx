import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
  within,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api/apiError";
import type { ApiClient } from "../../core/api/apiClient";
import {
  channel,
  community,
  detail as detailRecord,
  member,
  user,
} from "../../core/realtime/testRecords";
import type { SearchResult } from "../../core/records/workspace";
import { applyDesign } from "../../kit";
import { SearchPalette } from "./SearchPalette";
import type { SearchAction } from "./searchScopes";

const club = detailRecord({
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

const actions: SearchAction[] = [
  { id: "settings", title: "Настройки", icon: "sliders", run: vi.fn() },
  {
    id: "odd",
    title: "Звук (тише) [a] \\ путь",
    icon: "app",
    keys: "Ctrl Shift B",
    run: vi.fn(),
  },
];

const serverMessage = (id: string, snippet: string) => ({
  id,
  author: user("v", { display_name: "Вера" }),
  snippet,
  channel_id: "news",
  channel_name: "новости",
  community_id: "c1",
  community_name: "Клуб",
  created_at: "2025-02-03T10:00:00.000Z",
});
const answer = (
  ...messages: ReturnType<typeof serverMessage>[]
): SearchResult => ({
  channels: [],
  people: [],
  messages,
});

/** Each server call waits until the test answers it. */
function deferredSearch() {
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

function renderPalette(api: ApiClient) {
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

const settle = (ms = 300) => act(() => vi.advanceTimersByTime(ms));
const answerCall = (
  call: { resolve: (r: SearchResult) => void },
  result: SearchResult,
) => act(async () => call.resolve(result));

describe("SearchPalette", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
    localStorage.clear();
  });

  it("«#нов» lists the channel and Enter hands it over, closing and keeping the query", () => {
    const { api } = deferredSearch();
    const p = renderPalette(api);
    p.type("#нов");
    expect(p.rows()).toEqual(["новостиКлуб"]);
    p.press("Enter");
    expect(p.onClose).toHaveBeenCalled();
    expect(p.onOpen).toHaveBeenCalledWith(
      expect.objectContaining({ kind: "channel", key: "c:news" }),
    );
    expect(JSON.parse(localStorage.getItem("pelk:search:me")!)).toEqual([
      "нов",
    ]);
  });

  it.each(["(", "[a", "\\"])(
    "takes %j as plain text and marks it where it occurs",
    (query) => {
      const { api } = deferredSearch();
      const p = renderPalette(api);
      p.type(`>${query}`);
      const marks = screen
        .getAllByRole("option")
        .map((o) => o.querySelector("mark.search-hit")?.textContent);
      expect(marks).toEqual([query]);
    },
  );

  it("shows names and snippets as text, never as markup", async () => {
    const { api, calls } = deferredSearch();
    const p = renderPalette(api);
    p.type("img");
    settle();
    await answerCall(
      calls[0]!,
      answer(serverMessage("m1", "<b>img</b> & <script>")),
    );
    const options = screen.getAllByRole("option");
    expect(options.map((o) => o.textContent)).toEqual([
      '<img src=x onerror="alert(1)">',
      "Вера: <b>img</b> & <script>#новости, 3 февр.",
    ]);
    expect(
      document.querySelector('img[src="x"], .search b b, script'),
    ).toBeNull();
  });

  it("ignores an answer that comes late for an older query", async () => {
    const { api, calls } = deferredSearch();
    const p = renderPalette(api);
    p.type("ве");
    settle();
    p.type("вер");
    settle();
    expect(calls.map((c) => c.q)).toEqual(["ве", "вер"]);
    await answerCall(calls[0]!, answer(serverMessage("old", "ве старое")));
    expect(p.rows()).toEqual(["Вера@vera"]);
    await answerCall(calls[1]!, answer(serverMessage("new", "вер новое")));
    expect(p.rows()).toEqual(["Вера@vera", "Вера: вер новое#новости, 3 февр."]);
  });

  it("keeps an older answer's rows while the new one is pending, stale and unopenable", async () => {
    const { api, calls } = deferredSearch();
    const p = renderPalette(api);
    p.type("сообщ");
    settle();
    await answerCall(calls[0]!, answer(serverMessage("m1", "сообщение")));
    p.type("сообще");
    expect(p.rows()).toEqual(["Вера: сообщение#новости, 3 февр. !stale"]);
    const stale = screen.getByRole("option");
    expect(stale).toHaveAttribute("aria-disabled", "true");
    p.press("Enter");
    fireEvent.click(stale);
    expect(p.onOpen).not.toHaveBeenCalled();
    expect(p.onClose).not.toHaveBeenCalled();
    settle();
    await answerCall(calls[1]!, answer());
    expect(p.rows()).toEqual([]);
    expect(screen.getByRole("status")).toHaveTextContent(
      "Ничего не нашли по «сообще»",
    );
  });

  it.each([
    [new ApiError("Не найдено", 404), "Поиск на сервере сейчас недоступен"],
    [new ApiError("Сервис перегружен", 503), "Сервис перегружен"],
  ])("a failed search (%s) says %j", async (error, text) => {
    const { api, calls } = deferredSearch();
    renderPalette(api).type("кот");
    settle();
    await act(async () => calls[0]!.reject(error));
    expect(screen.getByRole("status")).toHaveTextContent(text);
  });

  it("says «Ищем…» out loud only after a long wait, and marks the list waiting before", () => {
    const { api } = deferredSearch();
    renderPalette(api).type("кот");
    const status = screen.getByRole("status");
    expect(status).toHaveTextContent("Ищем…");
    expect(status).toHaveClass("visually-hidden");
    expect(screen.getByRole("listbox")).not.toHaveClass("is-waiting");
    settle(200);
    expect(screen.getByRole("listbox")).toHaveClass("is-waiting");
    settle(2300);
    expect(status).not.toHaveClass("visually-hidden");
  });

  it("reads a query typed in the wrong layout in the other one, until told to keep it", () => {
    const { api } = deferredSearch();
    const p = renderPalette(api);
    p.type("ghbdtn");
    expect(p.rows()).toEqual(["приветКлуб"]);
    expect(
      screen.getByText(/Показываем «привет»: похоже, была не та раскладка./),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Искать «ghbdtn»" }));
    expect(p.rows()).toEqual([]);
    expect(screen.queryByText(/не та раскладка/)).toBeNull();
  });

  it("moves between tabs with Tab, dropping a prefix of another scope", () => {
    const { api } = deferredSearch();
    const p = renderPalette(api);
    p.type("#ве");
    p.press("Tab");
    expect(screen.getByRole("tab", { selected: true })).toHaveTextContent(
      "Люди",
    );
    expect(p.input).toHaveValue("ве");
    expect(p.rows()).toEqual(["Вера@vera"]);
    p.press("Tab", { shiftKey: true });
    p.press("Tab", { shiftKey: true });
    expect(screen.getByRole("tab", { selected: true })).toHaveTextContent(
      "Всё",
    );
    p.press("Tab", { shiftKey: true });
    expect(screen.getByRole("tab", { selected: true })).toHaveTextContent(
      "Действия",
    );
  });

  it("never asks the service for one letter and asks for two in «Сообщения»", () => {
    const { api, search } = deferredSearch();
    const p = renderPalette(api);
    fireEvent.click(screen.getByRole("tab", { name: "Сообщения" }));
    p.type("к");
    settle(1000);
    expect(search).not.toHaveBeenCalled();
    expect(screen.getByRole("status")).toHaveTextContent(
      "Наберите хотя бы две буквы",
    );
  });

  it("walks the rows with the arrows, wrapping, and runs an action", () => {
    const { api } = deferredSearch();
    const p = renderPalette(api);
    expect(p.rows()).toEqual([
      "Настройки",
      "Звук (тише) [a] \\ путьCtrlShiftB",
    ]);
    const selected = () =>
      screen.getByRole("option", { selected: true }).textContent;
    expect(selected()).toBe("Настройки");
    p.press("ArrowUp");
    expect(selected()).toMatch(/^Звук/);
    p.press("ArrowDown");
    expect(selected()).toBe("Настройки");
    p.press("Enter");
    expect(actions[0]!.run).toHaveBeenCalled();
    expect(p.onOpen).not.toHaveBeenCalled();
    expect(localStorage.getItem("pelk:search:me")).toBeNull();
  });

  it("selects the row under the pointer", () => {
    const { api } = deferredSearch();
    renderPalette(api);
    fireEvent.mouseMove(screen.getAllByRole("option")[1]!);
    expect(screen.getByRole("option", { selected: true })).toHaveTextContent(
      /^Звук/,
    );
  });

  it("slides the trial design's highlight between rows, but jumps when placed, on new rows and on a held key", () => {
    applyDesign("v2-light");
    try {
      const { api } = deferredSearch();
      const p = renderPalette(api);
      const pick = () => document.querySelector(".search-pick")!;
      expect(pick()).toHaveClass("is-instant");
      p.press("ArrowDown");
      expect(pick()).not.toHaveClass("is-instant");
      p.press("ArrowDown", { repeat: true });
      expect(pick()).toHaveClass("is-instant");
      fireEvent.keyUp(p.input, { key: "ArrowDown" });
      p.press("ArrowDown");
      expect(pick()).not.toHaveClass("is-instant");
      p.type("Звук");
      expect(pick()).toHaveClass("is-instant");
    } finally {
      applyDesign("classic");
    }
  });

  it("shows recent queries on an empty «Всё», puts one back on click and clears them", () => {
    localStorage.setItem("pelk:search:me", JSON.stringify(["вера", "новости"]));
    const { api } = deferredSearch();
    const p = renderPalette(api);
    const recent = screen.getByRole("region", { name: "Недавние" });
    fireEvent.click(within(recent).getByRole("button", { name: "новости" }));
    expect(p.input).toHaveValue("новости");
    p.type("");
    fireEvent.click(
      within(screen.getByRole("region", { name: "Недавние" })).getByRole(
        "button",
        { name: "Очистить" },
      ),
    );
    expect(screen.queryByRole("region", { name: "Недавние" })).toBeNull();
    expect(localStorage.getItem("pelk:search:me")).toBeNull();
  });

  it("keeps the focus while open and gives it back to where it was when closed", () => {
    const before = document.body.appendChild(document.createElement("button"));
    const behind = document.body.appendChild(
      document.createElement("textarea"),
    );
    before.focus();
    const { api } = deferredSearch();
    const p = renderPalette(api);
    expect(p.input).toHaveFocus();
    act(() => behind.focus());
    expect(p.input).toHaveFocus();
    cleanup();
    expect(before).toHaveFocus();
    before.remove();
    behind.remove();
  });

  it("closes on Escape and on a press on the backdrop, not inside", () => {
    const { api } = deferredSearch();
    const p = renderPalette(api);
    fireEvent.mouseDown(screen.getByRole("dialog", { name: "Поиск" }));
    expect(p.onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(document.querySelector(".search-backdrop")!);
    p.press("Escape");
    expect(p.onClose).toHaveBeenCalledTimes(2);
  });
});
