import { cleanup, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { message, user as userRecord } from "../core/realtime/testRecords";
import type { MentionCandidate } from "./chatTypes";
import { ChatView } from "./ChatView";
import { meRecord, renderChat } from "./testChat";

afterEach(cleanup);

const box = () => screen.getByRole("combobox", { name: "Сообщение" });
const person = (handle: string, name: string): MentionCandidate => ({
  handle,
  name,
  user: userRecord(handle, { display_name: name, handle }),
});
const people = [
  person("anna", "Анна"),
  person("boris", "Борис"),
  person("vera", "Вера"),
];

describe("message bodies", () => {
  it("highlights known handles, mine apart; unknown stays text until confirmed", () => {
    const items = [message("m1", { body: "@anna @me @ghost привет" })];
    const { rerender, props } = renderChat({
      items,
      people,
      me: meRecord(),
    });
    const body = document.querySelector(".message-body")!;
    const marks = [...body.querySelectorAll(".mention")];
    expect(marks.map((m) => [m.textContent, m.className])).toEqual([
      ["@anna", "mention"],
      ["@me", "mention is-me"],
    ]);
    expect(body.textContent).toBe("@anna @me @ghost привет");
    rerender(
      <ChatView {...props} knownHandle={(h: string) => h === "ghost"} />,
    );
    expect(
      [...document.querySelectorAll(".message-body .mention")].map(
        (m) => m.textContent,
      ),
    ).toEqual(["@anna", "@me", "@ghost"]);
  });

  it("an everyone word is highlighted only when the message carries it", () => {
    renderChat({
      items: [
        message("m1", { body: "@все сюда" }),
        message("m2", { body: "@все сюда", mention_everyone: true }),
      ],
      me: meRecord(),
    });
    const [plain, loud] = document.querySelectorAll(".message");
    expect(plain.querySelector(".mention")).toBeNull();
    expect(loud.querySelector(".mention.is-me")).toHaveTextContent("@все");
    expect(loud).toHaveClass("is-mention");
    expect(plain).not.toHaveClass("is-mention");
  });

  it("links are buttons with warning lines for dangerous ones, only with onLink", async () => {
    const onLink = vi.fn();
    const links = [
      { url: "https://evil.test/x", host: "evil.test", verdict: "blocked" },
      {
        url: "https://paypa1.test",
        host: "paypa1.test",
        verdict: "lookalike",
        like: "paypal.test",
      },
      { url: "https://ok.test", host: "ok.test", verdict: "known" },
    ];
    const body =
      "см https://evil.test/x и https://paypa1.test или https://ok.test";
    const { user, rerender, props } = renderChat({
      items: [message("m1", { body, links })],
      onLink,
    });
    const buttons = document.querySelectorAll(".message-link");
    expect([...buttons].map((b) => b.className)).toEqual([
      "message-link is-bad",
      "message-link is-bad",
      "message-link",
    ]);
    expect(
      [...document.querySelectorAll(".message-link-flag")].map(
        (f) => f.textContent,
      ),
    ).toEqual([
      "Опасная ссылка на evil.test, открывать не будем",
      "Похоже на paypal.test, но это другой сайт: paypa1.test",
    ]);
    await user.click(buttons[2]);
    expect(onLink).toHaveBeenCalledWith(links[2], expect.anything());
    rerender(<ChatView {...props} onLink={undefined} />);
    expect(document.querySelector(".message-link")).toBeNull();
    expect(document.querySelector(".message-link-flag")).toBeNull();
  });

  it("groups messages under one head", () => {
    const author = userRecord("a", { display_name: "Аня" });
    renderChat({
      items: [
        message("m1", { author, created_at: "2025-01-15T09:00:00Z" }),
        message("m2", { author, created_at: "2025-01-15T09:04:59Z" }),
        message("m3", { author, created_at: "2025-01-15T09:09:59Z" }),
      ],
    });
    expect(
      [...document.querySelectorAll(".message")].map((m) =>
        m.classList.contains("is-grouped"),
      ),
    ).toEqual([false, true, false]);
  });

  it("offers older pages and the empty hints, and marks the empty chat", async () => {
    const onLoadOlder = vi.fn();
    const { user, rerender, props } = renderChat({
      items: [message("m1")],
      hasMore: true,
      onLoadOlder,
    });
    const chat = document.querySelector("section.chat")!;
    await user.click(screen.getByRole("button", { name: "Показать раньше" }));
    expect(onLoadOlder).toHaveBeenCalled();
    expect(chat).not.toHaveClass("is-empty");
    rerender(<ChatView {...props} items={[]} loading />);
    expect(chat).not.toHaveClass("is-empty");
    rerender(<ChatView {...props} items={[]} />);
    expect(chat).toHaveClass("is-empty");
    expect(
      screen.getByText("Здесь пока пусто. Напишите первым."),
    ).toBeVisible();
    rerender(
      <ChatView
        {...props}
        items={[]}
        canWrite={false}
        readOnly="Писать могут только участники"
      />,
    );
    expect(screen.getByText("Здесь пока пусто.")).toBeVisible();
    expect(screen.getByText("Писать могут только участники")).toBeVisible();
    expect(screen.queryByRole("combobox")).toBeNull();
  });

  it("shows who is typing", () => {
    renderChat({ typing: ["Аня", "Боря"] });
    expect(screen.getByText("Аня и Боря печатают…")).toBeInTheDocument();
  });
});

describe("mention suggestions", () => {
  const many = Array.from({ length: 10 }, (_, i) =>
    person(`user${i}`, `Человек ${i}`),
  );

  it("«@» at the start offers the first 8 by rank", async () => {
    const { user } = renderChat({ people: many });
    await user.type(box(), "@");
    const list = screen.getByRole("listbox", { name: "Кого упомянуть" });
    expect(within(list).getAllByRole("option")).toHaveLength(8);
    expect(box()).toHaveAttribute("aria-expanded", "true");
  });

  it("«@вс» offers everyone after the people when allowed", async () => {
    const { user } = renderChat({
      people: [person("vsevolod", "Всеволод")],
      canMentionEveryone: true,
    });
    await user.type(box(), "@вс");
    const names = within(screen.getByRole("listbox"))
      .getAllByRole("option")
      .map((o) => o.querySelector(".mention-suggest-name")!.textContent);
    expect(names).toEqual(["Всеволод", "Все, кто читает канал"]);
  });

  it("arrows move with wrap-around, Enter picks, Escape closes", async () => {
    const { user } = renderChat({ people });
    await user.type(box(), "привет @");
    await user.keyboard("{ArrowUp}");
    expect(screen.getAllByRole("option")[2]).toHaveAttribute(
      "aria-selected",
      "true",
    );
    await user.keyboard("{ArrowDown}{ArrowDown}{Enter}");
    expect(box()).toHaveValue("привет @boris ");
    expect(screen.queryByRole("listbox")).toBeNull();
    await user.type(box(), "@v");
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(box()).toHaveValue("привет @boris @v");
  });

  it("a click picks and keeps typing in the text area", async () => {
    const onSend = vi.fn(() => Promise.resolve());
    const { user } = renderChat({ people, onSend });
    await user.type(box(), "@ve");
    await user.click(screen.getByRole("button", { name: /Вера/ }));
    expect(box()).toHaveValue("@vera ");
  });
});

describe("jumping to a message", () => {
  // jsdom has no layout: messages are 40px rows under a 200px list, scrolled as the list is.
  const ROW = 40;
  const VIEW = 200;
  function withLayout() {
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(
      function (this: HTMLElement) {
        const list = this.closest<HTMLElement>(".chat-messages");
        const id = this.dataset.message;
        if (!list || id === undefined)
          return DOMRect.fromRect({ x: 0, y: 0, width: 300, height: VIEW });
        const row = [...list.querySelectorAll("[data-message]")].indexOf(this);
        return DOMRect.fromRect({
          x: 0,
          y: row * ROW - list.scrollTop,
          width: 300,
          height: ROW,
        });
      },
    );
    const list = document.querySelector<HTMLElement>(".chat-messages")!;
    Object.defineProperty(list, "clientHeight", { value: VIEW });
    return list;
  }
  const twenty = Array.from({ length: 20 }, (_, i) => message(`m${i}`));
  afterEach(() => vi.restoreAllMocks());

  it("a focus on a message not loaded neither marks nor scrolls; a loaded one is centred and marked", () => {
    const { rerender, props } = renderChat({ items: twenty });
    const list = withLayout();
    list.scrollTop = 120;
    rerender(<ChatView {...props} focus={{ id: "zz", key: 1 }} />);
    expect(document.querySelector(".is-found")).toBeNull();
    expect(list.scrollTop).toBe(120);

    rerender(<ChatView {...props} focus={{ id: "m15", key: 2 }} />);
    expect(document.querySelector(".is-found")).toBe(
      document.querySelector('[data-message="m15"]'),
    );
    // Row 15 starts at 600px: centred in a 200px list means 600 - (200 - 40) / 2.
    expect(list.scrollTop).toBe(520);
  });

  it("tells the host the reader is reading back on a jump and on scrolling up, and not once back at the bottom or gone", () => {
    const onReadingBack = vi.fn();
    const { rerender, props, unmount } = renderChat({
      items: twenty,
      onReadingBack,
    });
    const list = withLayout();
    Object.defineProperty(list, "scrollHeight", { value: 20 * ROW });
    rerender(<ChatView {...props} focus={{ id: "m5", key: 1 }} />);
    expect(onReadingBack.mock.calls).toEqual([[true]]);
    list.scrollTop = 20 * ROW - VIEW;
    list.dispatchEvent(new Event("scroll"));
    list.scrollTop = 100;
    list.dispatchEvent(new Event("scroll"));
    expect(onReadingBack.mock.calls).toEqual([[true], [false], [true]]);
    unmount();
    expect(onReadingBack.mock.calls.at(-1)).toEqual([false]);
  });

  it("a message already in full view is marked but not scrolled to", () => {
    const { rerender, props } = renderChat({ items: twenty });
    const list = withLayout();
    list.scrollTop = 0;
    rerender(<ChatView {...props} focus={{ id: "m2", key: 1 }} />);
    expect(document.querySelector('[data-message="m2"]')).toHaveClass(
      "is-found",
    );
    expect(list.scrollTop).toBe(0);
  });

  it("a new key on the same message replays its highlight", () => {
    const { rerender, props } = renderChat({ items: [message("m1")] });
    rerender(<ChatView {...props} focus={{ id: "m1", key: 1 }} />);
    const first = document.querySelector(".is-found");
    expect(first).not.toBeNull();
    rerender(<ChatView {...props} focus={{ id: "m1", key: 2 }} />);
    const second = document.querySelector(".is-found");
    expect(second).not.toBe(first);
  });
});
