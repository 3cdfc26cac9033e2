import { describe, expect, it } from "vitest";
import type { MenuItem } from "../../kit";
import { member } from "../../core/realtime/testRecords";
import { memberPanelMenu } from "./memberPanelMenu";

const item = (label: string): MenuItem => ({ label, onSelect: () => {} });
const shape = (items: MenuItem[] | null) =>
  items?.map((i) => ("label" in i ? i.label : "—")) ?? null;

describe("the members panel's menu", () => {
  const selection = (ids: string[], party: boolean, badges: boolean) => ({
    ids: new Set(ids),
    partyItems: (list: string[]) =>
      party ? [item(`пати ${list.length}`)] : [],
    badgeItems: () => (badges ? [item("Бейджи")] : []),
  });
  const vera = member("vera", {
    user: { ...member("vera").user, display_name: "Вера" },
  });

  it.each([
    [
      "a selected member among several: the party items for all",
      selection(["vera", "boris"], true, true),
      [item("Роли")],
      ["Выбрано: 2", "пати 2"],
    ],
    [
      "one member: name, party, actions, badges and the Ctrl hint",
      selection([], true, true),
      [item("Роли")],
      [
        "Вера",
        "пати 1",
        "—",
        "Роли",
        "—",
        "Бейджи",
        "—",
        "Ctrl+клик, чтобы выбрать нескольких",
      ],
    ],
    [
      "no party items: no hint",
      selection([], false, true),
      [],
      ["Вера", "—", "Бейджи"],
    ],
    ["nothing to offer: no menu", selection([], false, false), [], null],
  ])("%s", (_, s, actions, expected) => {
    expect(shape(memberPanelMenu(s, vera, actions))).toEqual(expected);
  });

  it.each([
    [
      "badges to hand out: name, own roles and badges, never party items",
      selection([], true, true),
      [item("Роли")],
      ["Вера", "Роли", "—", "Бейджи"],
    ],
    [
      "badges alone, for an owner who gives themselves no roles",
      selection([], true, true),
      [],
      ["Вера", "—", "Бейджи"],
    ],
    [
      "no badges: no menu, though roles could be given",
      selection([], true, false),
      [item("Роли")],
      null,
    ],
  ])("the user's own row, %s", (_, s, actions, expected) => {
    expect(shape(memberPanelMenu(s, vera, actions, true))).toEqual(expected);
  });
});
