import { expect, test } from "@playwright/test";
import { PERMISSION_BITS } from "../core/permissions/bits";
import { channelPermissions } from "../core/permissions/model";
import type { CommunityDetail, Member } from "../core/records/communities";
import { BITS, channelRights } from "../../dev/service/permissions.mjs";

// The development service's rights are the ones the client shows: the same permission table
// and the same answer inside a channel for every kind of member and access rule.

test("the service's permission table is the client's", () => {
  expect(BITS).toEqual(PERMISSION_BITS);
});

const MEMBER_PERMISSIONS = 27073568;
const roles = [
  { id: "r-mod", permissions: 268435450, position: 3, system: null },
  { id: "r-core", permissions: 0, position: 2, system: null },
  { id: "r-captain", permissions: PERMISSION_BITS.move_members, position: 1 },
  {
    id: "r-member",
    permissions: MEMBER_PERMISSIONS,
    position: 0,
    system: "member",
  },
  { id: "r-guest", permissions: 9178112, position: 0, system: "guest" },
].map((r) => ({ name: r.id, color: "gray", hoist: false, system: null, ...r }));

const later = new Date(Date.now() + 3_600_000).toISOString();
const people: Record<
  string,
  Pick<Member, "role" | "roles" | "timeout_until">
> = {
  owner: { role: "member", roles: ["r-member"], timeout_until: null },
  moderator: {
    role: "member",
    roles: ["r-member", "r-mod"],
    timeout_until: null,
  },
  core: { role: "member", roles: ["r-member", "r-core"], timeout_until: null },
  captain: {
    role: "member",
    roles: ["r-member", "r-captain"],
    timeout_until: null,
  },
  plain: { role: "member", roles: ["r-member"], timeout_until: null },
  timedOut: {
    role: "member",
    roles: ["r-member", "r-core"],
    timeout_until: later,
  },
  guest: { role: "guest", roles: ["r-guest"], timeout_until: null },
};

const rule = (role_id: string, level: string) => ({ role_id, level });
const closed = [rule("r-member", "hidden"), rule("r-guest", "hidden")];
const ruleSets = {
  none: [],
  closedToAllButCore: [...closed, rule("r-core", "full")],
  membersListen: [rule("r-member", "listen")],
  membersView: [rule("r-member", "view")],
  customOnly: [rule("r-member", "custom")],
  guestsFull: [rule("r-guest", "full")],
};

const detail = {
  community: { id: "c", name: "Клуб", owner_id: "owner" },
  roles,
} as unknown as CommunityDetail;

function serviceState(rules: { role_id: string; level: string }[]) {
  const members = new Map(Object.entries(people));
  return {
    communities: new Map([
      ["c", { id: "c", owner_id: "owner", roles, members }],
    ]),
    channelAccess: new Map([["ch", rules]]),
  };
}

test("inside a channel the service gives every member the rights the client computes", () => {
  for (const [setName, rules] of Object.entries(ruleSets)) {
    const state = serviceState(rules);
    for (const [id, record] of Object.entries(people)) {
      const member = { ...record, user: { id } } as unknown as Member;
      expect(
        channelRights(state, { id: "ch", community_id: "c" }, id),
        `${id} with the rules "${setName}"`,
      ).toBe(channelPermissions(detail, member, rules));
    }
  }
});

// What the shared answer means, so that both sides being wrong the same way still fails.
const { view_channel, read_messages, send_messages, connect, move_members } =
  PERMISSION_BITS;
const cases: [string, keyof typeof ruleSets, number, number][] = [
  // who, rules, bits held, bits lacking
  ["plain", "closedToAllButCore", 0, view_channel],
  ["core", "closedToAllButCore", view_channel | send_messages, 0],
  ["moderator", "closedToAllButCore", view_channel | send_messages, 0],
  ["owner", "closedToAllButCore", view_channel | send_messages, 0],
  ["captain", "closedToAllButCore", move_members, view_channel],
  [
    "timedOut",
    "closedToAllButCore",
    view_channel | read_messages | connect,
    send_messages,
  ],
  ["plain", "membersListen", read_messages | connect, send_messages],
  ["plain", "membersView", view_channel, read_messages | connect],
  ["plain", "customOnly", view_channel | send_messages, 0],
  ["guest", "guestsFull", send_messages, 0],
];

test("access rules hide, narrow and open channels; timeouts and managers are above them", () => {
  for (const [who, setName, held, lacking] of cases) {
    const rights = channelRights(
      serviceState(ruleSets[setName]),
      { id: "ch", community_id: "c" },
      who,
    );
    expect(rights & held, `${who} holds in "${setName}"`).toBe(held);
    expect(rights & lacking, `${who} lacks in "${setName}"`).toBe(0);
  }
});
