import { describe, expect, it } from "vitest";
import type { Message } from "../../core/records/messages";
import type { FriendsList } from "../../core/records/social";
import { addFriendState } from "./addFriendState";
import { dmPreview } from "./dmPreview";
import { friendHandleOf } from "./friendHandle";
import { friendTabs } from "./friendTabs";

describe("friendHandleOf", () => {
  it.each([
    ["https://pelk.example/?u=anna", "anna"],
    ["HTTPS://pelk.example/?u=@Anna", "anna"],
    ["http://127.0.0.1:4173/?u=vera_1", "vera_1"],
    ["pelk://user/@Anna", "anna"],
    ["PELK://user/anna", "anna"],
    // A link that names no person gives nothing to look up, not the link as a handle.
    ["https://pelk.example/u/anna", ""],
    ["https://pelk.example/?invite=abcd", ""],
    ["pelk://channel/x", ""],
    ["@Anna", "anna"],
    ["  @Anna  ", "anna"],
    ["Anna.B", "anna.b"],
    ["a", "a"],
    ["@@anna", "@anna"],
  ])("%j → %j", (typed, handle) => {
    expect(friendHandleOf(typed)).toBe(handle);
  });
});

describe("addFriendState", () => {
  const open = { can_friend: true, blocked: false };
  const closed = { can_friend: false, blocked: false };
  const blocked = { can_friend: false, blocked: true };
  it.each([
    ["self", closed, "Это вы", null],
    ["friends", closed, "Уже в друзьях", null],
    ["outgoing", closed, "Заявка уже отправлена", null],
    ["incoming", closed, "Уже позвал вас", "accept"],
    ["none", open, null, "send"],
    ["none", blocked, "Вы заблокировали этого человека", null],
    ["none", closed, "Этот человек не принимает заявки от вас", null],
  ] as const)("%s, %j → %j, %j", (friendship, profile, text, action) => {
    expect(addFriendState(friendship, profile)).toEqual({ text, action });
  });
});

describe("dmPreview", () => {
  const said = (authorId: string, body: string) => ({
    last_message: { author: { id: authorId }, body } as Message,
  });
  it.each([
    [
      "blocked wins over everything",
      said("x", "hi"),
      true,
      true,
      "Заблокирован",
      false,
    ],
    [
      "typing wins over the last message",
      said("x", "hi"),
      false,
      true,
      "печатает…",
      true,
    ],
    ["own message", said("me", "привет"), false, false, "Вы: привет", false],
    [
      "white space collapsed",
      said("x", " a\n\n b\t c "),
      false,
      false,
      "a b c",
      false,
    ],
    [
      "markup stays text",
      said("x", "<b>b</b>"),
      false,
      false,
      "<b>b</b>",
      false,
    ],
    [
      "nothing yet",
      { last_message: null },
      false,
      false,
      "Ещё не переписывались",
      false,
    ],
  ])("%s", (_, chat, blocked, typing, text, isTyping) => {
    expect(dmPreview(chat, "me", blocked, typing)).toEqual({
      text,
      typing: isTyping,
    });
  });
});

describe("friendTabs", () => {
  const entry = (presence: string) =>
    ({ presence }) as FriendsList["friends"][number];
  it.each([
    ["not loaded", null, ["Все", "В сети", "Заявки"]],
    [
      "friends, one offline, and requests both ways",
      {
        friends: [entry("online"), entry("dnd"), entry("offline")],
        incoming: [entry("online")],
        outgoing: [entry("offline"), entry("away")],
      },
      ["Все · 3", "В сети · 2", "Заявки · 3"],
    ],
  ])("%s", (_, friends, labels) => {
    expect(
      friendTabs(friends as FriendsList | null).map((t) => t.label),
    ).toEqual(labels);
  });
});
