import { describe, expect, it } from "vitest";
import {
  community,
  detail as detailRecord,
  member,
  role,
  user,
} from "../core/realtime/testRecords";
import type { Member } from "../core/records/communities";
import { memberGroups } from "./memberGroups";
import { onlineMember } from "./onlineMember";

const roles = [
  role("mod", { name: "Модератор", hoist: true, position: 5, color: "teal" }),
  role("vip", { name: "Друзья", hoist: false, position: 3 }),
  role("members", { name: "Участник", system: "member" }),
  role("guests", { name: "Гость", system: "guest" }),
];
const detail = detailRecord({
  community: community("c1", { owner_id: "owner" }),
  roles,
});
const online = onlineMember;

const summary = (members: Member[], meStatus = {}) =>
  memberGroups(detail, members, "me", meStatus).map((g) => [
    g.title,
    g.count,
    g.members.map((m) => m.user.display_name),
  ]);

describe("memberGroups", () => {
  it("owner first, roles in the detail's order, offline last; names sorted", () => {
    expect(
      summary([
        online("owner", "Хозяин", { role: "owner" }),
        online("b", "Борис", { roles: ["members", "mod"] }),
        online("z", "Зоя", { roles: ["members"] }),
        online("a", "Аня", { roles: ["members", "vip"] }),
        online("g", "Гость Петя", { role: "guest", roles: ["guests"] }),
        member("o", {
          user: user("o", { display_name: "Оля" }),
          roles: ["members"],
        }),
      ]),
    ).toEqual([
      ["Владелец", undefined, ["Хозяин"]],
      ["Модератор", 1, ["Борис"]],
      ["Участники", 2, ["Аня", "Зоя"]],
      ["Гости", 1, ["Гость Петя"]],
      ["Не в сети", 1, ["Оля"]],
    ]);
  });

  it("an offline owner is listed under «Не в сети»", () => {
    expect(summary([member("owner", { role: "owner" })])).toEqual([
      ["Не в сети", 1, ["owner"]],
    ]);
  });

  it("the user's own row is never offline, even when invisible", () => {
    const me = member("me", {
      user: user("me", { display_name: "Я" }),
      roles: ["members"],
    });
    expect(summary([me], { status: "invisible" })).toEqual([
      ["Участники", 1, ["Я"]],
    ]);
  });

  it("someone with only a plain role of their own still has a group", () => {
    expect(summary([online("v", "Вова", { roles: ["vip"] })])).toEqual([
      ["Участники", 1, ["Вова"]],
    ]);
  });

  it("without roles the legacy groups are used", () => {
    const legacy = detailRecord({ roles: [] });
    const groups = memberGroups(
      legacy,
      [
        online("a", "Админ", { role: "admin" }),
        online("m", "Мария", { role: "member" }),
        online("g", "Гость", { role: "guest" }),
      ],
      "me",
      {},
    ).map((g) => g.title);
    expect(groups).toEqual(["Админы", "Участники", "Гости"]);
  });

  it("a role's group carries its colour; system roles none", () => {
    const groups = memberGroups(
      detail,
      [
        online("b", "Борис", { roles: ["mod"] }),
        online("z", "Зоя", { roles: ["members"] }),
      ],
      "me",
      {},
    );
    expect(groups.map((g) => g.color)).toEqual(["teal", undefined]);
  });
});
