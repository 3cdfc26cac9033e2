import { describe, expect, it, vi } from "vitest";
import type { MenuAction, MenuItem, MenuSubmenu } from "../kit";
import type { ApiClient } from "../core/api/apiClient";
import { effectivePermissions, PERMISSION_BITS } from "../core/permissions";
import {
  community,
  detail as detailRecord,
  member,
  role,
  user,
} from "../core/realtime/testRecords";
import type { Member } from "../core/records/communities";
import { hasAnyAbility, memberAbilities } from "./memberAbilities";
import { memberMenuItems } from "./memberMenu";

const MOD_BITS =
  PERMISSION_BITS.assign_roles |
  PERMISSION_BITS.kick_members |
  PERMISSION_BITS.ban_members |
  PERMISSION_BITS.timeout_members;
const roles = [
  role("mod", {
    name: "Модератор",
    hoist: true,
    position: 5,
    permissions: MOD_BITS,
  }),
  role("vip", { name: "Друзья", position: 3 }),
  role("members", { name: "Участник", system: "member" }),
];
const detail = detailRecord({
  community: community("c1", { owner_id: "owner" }),
  roles,
});
const mod = member("mod1", { roles: ["members", "mod"] });
const perms = effectivePermissions(detail, mod);
const abilitiesFor = (target: Member) =>
  memberAbilities(detail, mod, perms, target);

describe("member abilities", () => {
  it("a moderator acts on those below, not on equals, the owner or themselves", () => {
    const plain = member("p", { roles: ["members"] });
    expect(abilitiesFor(plain)).toEqual({
      assignRoles: true,
      promoteGuest: false,
      timeout: true,
      kick: true,
      ban: true,
    });
    const equal = member("m2", { roles: ["members", "mod"] });
    expect(hasAnyAbility(abilitiesFor(equal))).toBe(false);
    expect(
      hasAnyAbility(abilitiesFor(member("owner", { role: "owner" }))),
    ).toBe(false);
    // Only roles are offered on oneself: no timeout, kick or ban.
    expect(abilitiesFor(mod)).toMatchObject({
      assignRoles: true,
      kick: false,
      ban: false,
      timeout: false,
    });
  });

  it("a guest by legacy role with a full account may be promoted", () => {
    const guest = member("g", { role: "guest", roles: [] });
    expect(abilitiesFor(guest).promoteGuest).toBe(true);
    const guestAccount = member("ga", {
      role: "guest",
      user: user("ga", { is_guest: true }),
    });
    expect(abilitiesFor(guestAccount).promoteGuest).toBe(false);
  });
});

describe("member menu", () => {
  const api = {
    setMemberRoles: vi.fn(() => Promise.resolve()),
    setRole: vi.fn(() => Promise.resolve()),
    timeoutMember: vi.fn(() => Promise.resolve()),
  } as unknown as ApiClient;
  const deps = {
    api,
    detail,
    me: mod,
    reportError: vi.fn(),
    onRemove: vi.fn(),
  };
  const labels = (items: MenuItem[]) =>
    items.map((i) => ("label" in i ? i.label : i.type));

  it("lists the name, roles, timeout and removal in groups", () => {
    const target = member("p", {
      user: user("p", { display_name: "Петя" }),
      roles: ["members", "vip"],
    });
    const onTimeout = vi.fn();
    const onBan = vi.fn();
    const items = memberMenuItems(
      { ...deps, onTimeout, onBan },
      target,
      abilitiesFor(target),
    );
    expect(labels(items)).toEqual([
      "Петя",
      "Роли",
      "separator",
      "Тайм-аут…",
      "separator",
      "Убрать из сообщества",
      "Забанить…",
    ]);
    const rolesMenu = items[1] as MenuSubmenu;
    expect(
      rolesMenu.items.map((i) => [
        (i as MenuAction).label,
        (i as MenuAction).checked,
      ]),
    ).toEqual([["Друзья", true]]);
    // A held role is taken away; system roles never travel.
    (rolesMenu.items[0] as MenuAction).onSelect();
    expect(api.setMemberRoles).toHaveBeenCalledWith("c1", "p", []);
    (items[3] as MenuAction).onSelect();
    expect(onTimeout).toHaveBeenCalledWith(target);
    (items[5] as MenuAction).onSelect();
    expect(deps.onRemove).toHaveBeenCalledWith(target);
    (items[6] as MenuAction).onSelect();
    expect(onBan).toHaveBeenCalledWith(target);
  });

  it("without the timeout and ban dialogs their rows are absent", () => {
    const target = member("p", {
      user: user("p", { display_name: "Петя" }),
      roles: ["members"],
    });
    expect(labels(memberMenuItems(deps, target, abilitiesFor(target)))).toEqual(
      ["Петя", "Роли", "separator", "Убрать из сообщества"],
    );
  });

  it("a running timeout offers to lift it", () => {
    const until = new Date(Date.now() + 3_600_000).toISOString();
    const target = member("p", { roles: ["members"], timeout_until: until });
    const items = memberMenuItems(deps, target, abilitiesFor(target));
    const lift = items.find(
      (i) => "label" in i && i.label.startsWith("Снять тайм-аут (до "),
    ) as MenuAction;
    lift.onSelect();
    expect(api.timeoutMember).toHaveBeenCalledWith("c1", "p", 0);
  });
});
