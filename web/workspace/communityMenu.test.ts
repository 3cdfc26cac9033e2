import { describe, expect, it, vi } from "vitest";
import { maskOf, type PermissionKey } from "../core/permissions";
import type { Me } from "../core/records/users";
import { communityMenuItems, type DialogOpeners } from "./communityMenu";
import { initialDialog } from "./initialDialog";

const DIALOGS = ["roles", "badges", "afk", "audit", "bans", "leave"] as const;
const everyOpener = Object.fromEntries(DIALOGS.map((d) => [d, () => {}]));

const labels = (
  keys: PermissionKey[],
  canLeave: boolean,
  openers: DialogOpeners = everyOpener,
) =>
  communityMenuItems(maskOf(...keys), canLeave, openers).map((item) =>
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

  it("leaves out every row whose dialog the workspace cannot open", () => {
    const all: PermissionKey[] = [
      "ban_members",
      "view_audit_log",
      "manage_channels",
      "manage_badges",
      "manage_roles",
    ];
    expect(labels(all, true, { leave: () => {} })).toEqual([
      "Покинуть сообщество…",
    ]);
    expect(labels(all, true, { audit: () => {} })).toEqual([
      "Журнал действий…",
    ]);
    expect(labels([], true, {})).toEqual([]);
  });

  it("opens the dialog of the chosen item; leaving is the danger item", () => {
    const audit = vi.fn();
    const leave = vi.fn();
    const [auditRow, leaveRow] = communityMenuItems(
      maskOf("view_audit_log"),
      true,
      { audit, leave },
    );
    if (!("onSelect" in auditRow) || !("onSelect" in leaveRow))
      throw new Error("actions");
    auditRow.onSelect();
    expect(audit).toHaveBeenCalledOnce();
    expect(leave).not.toHaveBeenCalled();
    leaveRow.onSelect();
    expect(leave).toHaveBeenCalledOnce();
    expect(leaveRow.danger).toBe(true);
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
