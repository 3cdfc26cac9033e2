import { describe, expect, it } from "vitest";
import { detail, member, role } from "../realtime/testRecords";
import {
  ACCESS_LEVEL_MASKS,
  ALL_PERMISSIONS,
  CHANNEL_PERMISSIONS,
  LEGACY_ROLE_PERMISSIONS,
  PERMISSION_BITS,
  ROLE_PRESETS,
  TIMEOUT_PERMISSIONS,
  PERMISSION_GROUPS,
  assignableRoles,
  channelPermissions,
  displayRole,
  effectivePermissions,
  hasPermission,
  memberRank,
  outranks,
} from ".";

const NOW = Date.parse("2025-06-01T12:00:00Z");
const FUTURE = "2025-06-01T13:00:00Z";
const PAST = "2025-06-01T11:00:00Z";
const B = PERMISSION_BITS;

describe("masks are the service's numbers", () => {
  it.each([
    ["ALL_PERMISSIONS", ALL_PERMISSIONS, 268435455],
    ["guest", LEGACY_ROLE_PERMISSIONS.guest, 9178112],
    ["member", LEGACY_ROLE_PERMISSIONS.member, 10296352],
    ["admin", LEGACY_ROLE_PERMISSIONS.admin, 268435454],
    ["owner", LEGACY_ROLE_PERMISSIONS.owner, 268435455],
    ["TIMEOUT_PERMISSIONS", TIMEOUT_PERMISSIONS, 8651776],
    ["CHANNEL_PERMISSIONS", CHANNEL_PERMISSIONS, 10230784],
    ["view granted", ACCESS_LEVEL_MASKS.view[0], 8388608],
    ["view denied", ACCESS_LEVEL_MASKS.view[1], 1842176],
    ["listen granted", ACCESS_LEVEL_MASKS.listen[0], 8651776],
    ["listen denied", ACCESS_LEVEL_MASKS.listen[1], 1579008],
    ["full granted", ACCESS_LEVEL_MASKS.full[0], 9178112],
    ["hidden denied", ACCESS_LEVEL_MASKS.hidden[1], 10230784],
    ["Капитан", ROLE_PRESETS[0].permissions, 100835328],
    ["Стример", ROLE_PRESETS[2].permissions, 12288],
  ])("%s", (_, actual, expected) => expect(actual).toBe(expected));

  it("has 28 distinct bits and the catalogue lists each once", () => {
    const bits = Object.values(B);
    expect(new Set(bits).size).toBe(28);
    expect(bits.every((bit) => bit > 0 && bit < 2 ** 28)).toBe(true);
    const keys = PERMISSION_GROUPS.flatMap((g) => g.entries.map((e) => e.key));
    expect(new Set(keys)).toEqual(new Set(Object.keys(B)));
    expect(keys).toHaveLength(28);
  });
});

const roles = [
  role("member", { system: "member", permissions: B.speak | B.connect }),
  role("guest", { system: "guest", permissions: B.connect }),
  role("captain", { position: 5, hoist: true, permissions: B.move_members }),
  role("officer", { position: 8, permissions: B.kick_members }),
];
const withRoles = detail({ roles });
const legacy = detail({ roles: [] });

describe("effective permissions and ranks", () => {
  it.each([
    ["no member", withRoles, null, 0, -1],
    [
      "owner by id though its role says member",
      withRoles,
      member("owner", { role: "member" }),
      ALL_PERMISSIONS,
      2 ** 30,
    ],
    [
      "owner by role",
      withRoles,
      member("x", { role: "owner" }),
      ALL_PERMISSIONS,
      2 ** 30,
    ],
    [
      "roles are OR-ed; rank is the highest position",
      withRoles,
      member("m", { roles: ["member", "captain"] }),
      B.speak | B.connect | B.move_members,
      5,
    ],
    ["no roles at all", withRoles, member("m"), 0, -1],
    [
      "timed out keeps only view, connect and read, non-channel bits too",
      withRoles,
      member("m", { roles: ["member", "captain"], timeout_until: FUTURE }),
      B.connect,
      5,
    ],
    [
      "an expired timeout cuts nothing",
      withRoles,
      member("m", { roles: ["captain"], timeout_until: PAST }),
      B.move_members,
      5,
    ],
    ["legacy admin", legacy, member("a", { role: "admin" }), 268435454, 30],
    ["legacy member", legacy, member("m"), 10296352, 10],
    ["legacy guest", legacy, member("g", { role: "guest" }), 9178112, 0],
    [
      "legacy communities do not cut for timeouts",
      legacy,
      member("g", { role: "guest", timeout_until: FUTURE }),
      9178112,
      0,
    ],
  ])("%s", (_, d, m, mask, rank) => {
    expect(effectivePermissions(d, m, NOW)).toBe(mask);
    expect(memberRank(d, m)).toBe(rank);
  });

  it("outranks only strictly higher, and only with both people", () => {
    const captain = member("c", { roles: ["captain"] });
    const officer = member("o", { roles: ["officer"] });
    const other = member("d", { roles: ["captain"] });
    expect(outranks(withRoles, officer, captain)).toBe(true);
    expect(outranks(withRoles, captain, officer)).toBe(false);
    expect(outranks(withRoles, captain, other)).toBe(false);
    expect(outranks(withRoles, officer, null)).toBe(false);
    expect(
      hasPermission(effectivePermissions(withRoles, officer), "kick_members"),
    ).toBe(true);
  });

  it("assigns only non-system roles below the member's rank", () => {
    const at = (position: number) =>
      assignableRoles(
        detail({ roles: [...roles, role("rank", { position })] }),
        member("m", { roles: ["rank"] }),
      ).map((r) => r.id);
    expect(at(5)).toEqual([]);
    expect(at(6)).toEqual(["captain"]);
    expect(at(9)).toEqual(["captain", "officer"]);
  });

  it("shows the first hoisted role, else a system role", () => {
    expect(
      displayRole(withRoles, member("m", { roles: ["member", "captain"] }))?.id,
    ).toBe("captain");
    expect(
      displayRole(withRoles, member("m", { roles: ["officer", "guest"] }))?.id,
    ).toBe("guest");
    expect(
      displayRole(withRoles, member("m", { roles: ["officer"] })),
    ).toBeNull();
  });
});

describe("channel permissions", () => {
  const everyone =
    B.view_channel |
    B.connect |
    B.speak |
    B.read_messages |
    B.send_messages |
    B.create_party;
  const d = detail({
    roles: [
      role("a", { permissions: everyone }),
      role("b", { permissions: 0 }),
      role("mod", { permissions: B.manage_channels | B.view_channel }),
    ],
  });
  const both = member("m", { roles: ["a", "b"] });

  it.each([
    ["no rules: the base", both, [], everyone],
    [
      "rules for other roles: the base",
      both,
      [{ role_id: "x", level: "hidden" }],
      everyone,
    ],
    [
      "hidden takes every channel bit but keeps the rest",
      member("m", { roles: ["a"] }),
      [{ role_id: "a", level: "hidden" }],
      B.create_party,
    ],
    [
      "view",
      member("m", { roles: ["a"] }),
      [{ role_id: "a", level: "view" }],
      B.view_channel | B.create_party,
    ],
    [
      "listen",
      member("m", { roles: ["a"] }),
      [{ role_id: "a", level: "listen" }],
      B.view_channel | B.connect | B.read_messages | B.create_party,
    ],
    [
      "full widens a role without rights",
      member("m", { roles: ["b"] }),
      [{ role_id: "b", level: "full" }],
      LEGACY_ROLE_PERMISSIONS.guest,
    ],
    [
      "hidden for one role and full for another: union",
      both,
      [
        { role_id: "a", level: "hidden" },
        { role_id: "b", level: "full" },
      ],
      everyone,
    ],
    [
      "custom rules are left out",
      member("m", { roles: ["a"] }),
      [{ role_id: "a", level: "custom" }],
      everyone,
    ],
    [
      "manage_channels sees everything",
      member("m", { roles: ["mod"] }),
      [{ role_id: "mod", level: "hidden" }],
      B.manage_channels | B.view_channel,
    ],
    [
      "the owner ignores rules",
      member("owner"),
      [{ role_id: "a", level: "hidden" }],
      ALL_PERMISSIONS,
    ],
    [
      "full for a timed-out member still keeps only the timeout bits",
      member("m", { roles: ["b"], timeout_until: FUTURE }),
      [{ role_id: "b", level: "full" }],
      TIMEOUT_PERMISSIONS,
    ],
  ])("%s", (_, m, rules, expected) => {
    expect(channelPermissions(d, m, rules, NOW)).toBe(expected);
  });
});
