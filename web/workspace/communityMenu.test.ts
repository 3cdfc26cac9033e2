import { describe, expect, it, vi } from "vitest";
import { maskOf, type PermissionKey } from "../core/permissions";
import type { Me } from "../core/records/users";
import { communityMenuItems } from "./communityMenu";
import { initialDialog } from "./initialDialog";

const labels = (keys: PermissionKey[], canLeave: boolean) =>
  communityMenuItems(maskOf(...keys), canLeave, () => {}).map((item) =>
    "label" in item ? item.label : item.type,
  );

describe("community menu", () => {
  it.each<[string, PermissionKey[], boolean, string[]]>([
    ["a plain member", [], true, ["Покинуть сообщество…"]],
    ["the owner without rights listed", [], false, []],
    [
      "role assigners",
      ["assign_roles"],
      true,
      ["Роли…", "Покинуть сообщество…"],
    ],
    ["role managers", ["manage_roles"], false, ["Роли…"]],
    ["badges", ["manage_badges"], false, ["Бейджи сообщества…"]],
    ["channel managers", ["manage_channels"], false, ["Канал AFK…"]],
    ["auditors", ["view_audit_log"], false, ["Журнал действий…"]],
    ["banners", ["ban_members"], false, ["Баны…"]],
    [
      "everything, in order",
      [
        "ban_members",
        "view_audit_log",
        "manage_channels",
        "manage_badges",
        "manage_roles",
      ],
      true,
      [
        "Роли…",
        "Бейджи сообщества…",
        "Канал AFK…",
        "Журнал действий…",
        "Баны…",
        "Покинуть сообщество…",
      ],
    ],
    [
      "rights that open nothing here",
      ["create_invites", "create_party"],
      false,
      [],
    ],
  ])("%s", (_, keys, canLeave, expected) => {
    expect(labels(keys, canLeave)).toEqual(expected);
  });

  it("opens the dialog of the chosen item; leaving is the danger item", () => {
    const open = vi.fn();
    const items = communityMenuItems(maskOf("view_audit_log"), true, open);
    const [audit, leave] = items;
    if (!("onSelect" in audit) || !("onSelect" in leave))
      throw new Error("actions");
    audit.onSelect();
    leave.onSelect();
    expect(open.mock.calls).toEqual([["audit"], ["leave"]]);
    expect(leave.danger).toBe(true);
  });
});

describe("the dialog that greets a signed-in user", () => {
  const me = (over: Partial<Me>) =>
    ({ is_guest: false, beta: false, beta_welcome_seen: true, ...over }) as Me;
  it.each<[string, Partial<Me>, boolean, string | null]>([
    [
      "a new user sets up the microphone first",
      { beta: true, beta_welcome_seen: false },
      false,
      "micSetup",
    ],
    [
      "then a beta tester gets the welcome",
      { beta: true, beta_welcome_seen: false },
      true,
      "betaWelcome",
    ],
    [
      "a tester who saw it gets nothing",
      { beta: true, beta_welcome_seen: true },
      true,
      null,
    ],
    [
      "a guest never sets up nor gets the welcome",
      { is_guest: true, beta: true, beta_welcome_seen: false },
      false,
      null,
    ],
    ["not a tester", {}, true, null],
  ])("%s", (_, over, micDone, expected) => {
    expect(initialDialog(me(over), micDone)).toBe(expected);
  });
});
