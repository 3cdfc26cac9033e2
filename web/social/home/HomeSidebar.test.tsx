import { cleanup, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { message, user } from "../../core/realtime/testRecords";
import type { DmChat } from "../../core/records/social";
import type { Social } from "../socialTypes";
import { HomeSidebar } from "./HomeSidebar";

afterEach(cleanup);

const chat = (id: string, over: Partial<DmChat> = {}): DmChat => ({
  id,
  user: user(`u-${id}`, { display_name: `Человек ${id}` }),
  last_message: null,
  last_message_at: "2025-01-15T09:00:00Z",
  unread: 0,
  request: null,
  user_created_at: "2024-01-01T00:00:00Z",
  mutual_communities: [],
  mutual_friends: 0,
  can_write: true,
  write_problem: null,
  presence: "online",
  presence_since: null,
  activity: null,
  ...over,
});

function show(chats: DmChat[] | null, blocked: string[] = [], openId = "") {
  const social = {
    chats,
    friends: { friends: [], incoming: [], outgoing: [] },
    blocked: blocked.map((id) => user(id)),
  } as unknown as Social;
  render(
    <HomeSidebar
      me={{ id: "me" }}
      social={social}
      view={openId ? { kind: "dm", chatId: openId } : { kind: "friends" }}
      onView={() => {}}
      typingIn={(place) => (place === "dm:typing" ? ["Кто-то"] : [])}
    />,
  );
}

const entry = (name: string) =>
  screen.getByRole("button", { name: new RegExp(`^Человек ${name}`) });

describe("HomeSidebar", () => {
  it("says so while chats load and when there are none", () => {
    show(null);
    expect(screen.getByRole("status")).toHaveTextContent("Загружаем переписки");
    cleanup();
    show([]);
    expect(screen.getByText(/Напишите другу/)).toBeVisible();
  });

  it("keeps requests apart, tagged instead of counted", () => {
    show([
      chat("a", { unread: 2, last_message: message("m1", { body: "привет" }) }),
      chat("r", { request: "incoming", unread: 5 }),
    ]);
    const requests = screen.getByRole("region", { name: "Запросы" });
    expect(requests).toHaveTextContent("Запросы · 1");
    const request = within(requests).getByRole("button");
    expect(request).toHaveTextContent("Запрос");
    expect(
      within(request).queryByRole("img", { name: /непрочитанных/ }),
    ).toBeNull();
    expect(
      within(entry("a")).getByRole("img", { name: "непрочитанных: 2" }),
    ).toBeVisible();
    expect(entry("a")).toHaveClass("is-unread");
  });

  it("shows who is blocked or typing instead of the last message, and no badge on the open chat", () => {
    show(
      [
        chat("b", { unread: 1, last_message: message("m1") }),
        chat("typing", { last_message: message("m2") }),
      ],
      ["u-b"],
      "b",
    );
    expect(entry("b")).toHaveTextContent("Заблокирован");
    expect(entry("b")).toHaveAttribute("aria-current", "page");
    expect(
      within(entry("b")).queryByRole("img", { name: /непрочитанных/ }),
    ).toBeNull();
    expect(entry("typing")).toHaveTextContent("печатает…");
  });
});
