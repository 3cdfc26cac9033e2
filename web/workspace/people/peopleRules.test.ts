import { describe, expect, it, vi } from "vitest";
import type { MenuAction, MenuItem, MenuSubmenu } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { effectivePermissions } from "../../core/permissions";
import {
  channel,
  community,
  detail as detailRecord,
  member,
} from "../../core/realtime/testRecords";
import type { Member } from "../../core/records/communities";
import { moderationMenuItems } from "./moderationMenu";
import { partyItems } from "./partyItems";
import { applySelectionClick, extended } from "./selectionRules";

// The ladder without roles: an admin outranks a member, the owner everyone.
const me = member("me", { role: "admin" });
const vera = member("vera", { online: true });
const owner = member("owner", { role: "owner" });
const general = channel("general", {
  name: "Общий",
  voice: [{ user_id: "vera", name: "Вера" }],
});
const pair = channel("pair", {
  name: "На двоих",
  user_limit: 2,
  voice: [
    { user_id: "a", name: "a" },
    { user_id: "b", name: "b" },
  ],
});
const hq = channel("hq", { name: "Штаб", command: true });
const party = channel("party", {
  name: "Пати",
  temporary: true,
  created_by: "me",
  voice: [{ user_id: "gleb", name: "Глеб" }],
});
const detail = detailRecord({
  community: community("c1", { owner_id: "owner" }),
  channels: [general, pair, hq, party],
  members: [me, vera, owner, member("gleb"), member("offline")],
});

describe("selection clicks", () => {
  const order = ["a", "b", "c", "d", "e"];
  const selection = (ids: string[]) => ({
    ids: new Set(ids),
    toggle: vi.fn(),
    extend: vi.fn(),
  });
  it.each([
    ["Ctrl", { ctrlKey: true }, [], "toggle"],
    ["Meta", { metaKey: true }, ["a"], "toggle"],
    ["Shift with a selection", { shiftKey: true }, ["a"], "extend"],
    ["Shift with nothing selected", { shiftKey: true }, [], null],
    ["a plain click", {}, ["a"], null],
  ] as const)("%s → %s", (_, keys, ids, call) => {
    const s = selection([...ids]);
    const handled = applySelectionClick(
      { ctrlKey: false, metaKey: false, shiftKey: false, ...keys },
      s,
      "c",
      order,
    );
    expect(handled).toBe(call !== null);
    expect(s.toggle).toHaveBeenCalledTimes(call === "toggle" ? 1 : 0);
    expect(s.extend).toHaveBeenCalledTimes(call === "extend" ? 1 : 0);
  });

  it.each([
    [
      "forwards, keeping what was selected",
      ["x"],
      "b",
      "d",
      ["x", "b", "c", "d"],
    ],
    ["backwards across channels", [], "e", "b", ["b", "c", "d", "e"]],
    ["anchor missing: a toggle instead", [], "zz", "b", null],
    ["id missing: a toggle instead", [], "a", "zz", null],
  ])("a Shift range %s", (_, ids, anchor, id, result) => {
    const next = extended(new Set(ids), anchor, id, order);
    expect(next && [...next].sort()).toEqual(result && [...result].sort());
  });
});

describe("party items", () => {
  const gather = vi.fn();
  const lookup = {
    channelOf: (id: string) =>
      detail.channels.find((c) => c.voice.some((o) => o.user_id === id))?.id ??
      null,
    myParty: party,
  };
  const itemsFor = (who: Member, ids: string[]) =>
    partyItems(
      {
        detail,
        meId: who.user.id,
        myMember: who,
        perms: effectivePermissions(detail, who),
        lookup,
        gather,
      },
      ids,
    ).map((item) => (item as MenuAction).label);

  it.each([
    ["two others", me, ["vera", "offline", "me"], ["Собрать в пати (2)"]],
    [
      "someone in voice whom the user outranks",
      me,
      ["vera"],
      ["Забрать в моё пати"],
    ],
    ["someone in voice above the user", me, ["owner"], ["Позвать в моё пати"]],
    ["someone not in voice", me, ["offline"], ["Позвать в моё пати"]],
    ["someone already in the user's party", me, ["gleb"], []],
    ["only the user", me, ["me"], []],
    [
      "a member who may not move anyone",
      vera,
      ["owner"],
      ["Позвать в моё пати"],
    ],
  ])("%s", (_, who, ids, labels) => {
    expect(itemsFor(who, ids)).toEqual(labels);
  });
});

describe("moderation items", () => {
  const api = { moderateVoice: vi.fn(() => Promise.resolve()) };
  const items = (target: Member) =>
    moderationMenuItems(
      api as unknown as ApiClient,
      { detail, reportError: vi.fn() },
      me,
      target,
      detail.channels,
      "general",
    );
  const labels = (list: readonly MenuItem[]) =>
    list.map((i) => ("label" in i ? i.label : i.type));

  it("mutes, moves to every other voice channel with full ones disabled, disconnects", () => {
    const list = items(vera);
    expect(labels(list)).toEqual([
      "Модерация",
      "Заглушить для всех",
      "Перенести",
      "Отключить от голоса",
    ]);
    const move = list[2] as MenuSubmenu;
    expect(
      move.items.map((i) => [
        (i as MenuAction).label,
        (i as MenuAction).disabled,
      ]),
    ).toEqual([
      ["На двоих · мест нет", true],
      ["Штаб", false],
      ["Пати", false],
    ]);
    (move.items[1] as MenuAction).onSelect();
    expect(api.moderateVoice).toHaveBeenCalledWith("c1", "vera", "move", "hq");
  });

  it("offers the voice back to someone muted", () => {
    const row = items({ ...vera, voice_muted: true })[1] as MenuAction;
    expect(row.label).toBe("Вернуть голос");
    row.onSelect();
    expect(api.moderateVoice).toHaveBeenLastCalledWith(
      "c1",
      "vera",
      "unmute",
      null,
    );
  });
});
