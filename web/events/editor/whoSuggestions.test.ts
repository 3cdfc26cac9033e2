import { describe, expect, it } from "vitest";
import type { Member, Role } from "../../core/records/communities";
import type { EventInvite } from "../../core/records/events";
import { whoSuggestions, withChoice, type WhoChoice } from "./whoSuggestions";

const role = (id: string, name: string, system: Role["system"] = null) =>
  ({ id, name, system }) as Role;
const member = (id: string, name: string, handle: string, online: boolean) =>
  ({
    user: { id, display_name: name, handle },
    roles: [],
    online,
  }) as unknown as Member;

const ROLES = [
  role("r-member", "Участник", "member"),
  role("r-mod", "Модератор"),
  role("r-team", "Основа"),
];
const MEMBERS = [
  member("me", "Алиса", "alice", true),
  member("u-yana", "Яна", "yana", false),
  member("u-boris", "Борис", "bars", false),
  member("u-vera", "Вера", "vera", true),
  member("u-gleb", "Глеб", "gleb_b", true),
];
const NOBODY: EventInvite = { all: false, roles: [], users: [] };
const labels = (choices: WhoChoice[]) =>
  choices.map((c) =>
    c.kind === "all" ? "all" : c.kind === "role" ? c.role.id : c.member.user.id,
  );

describe("whoSuggestions", () => {
  it.each<[string, string, EventInvite, string[], string[]]>([
    [
      "no text: the community and the ordinary roles; people online first, then by name",
      "",
      NOBODY,
      ["all", "r-mod", "r-team"],
      ["u-vera", "u-gleb", "u-boris", "u-yana"],
    ],
    ["a text finds system roles too", "участ", NOBODY, ["r-member"], []],
    ["a text finds people by handle", "BARS", NOBODY, [], ["u-boris"]],
    [
      "those called already are not offered again",
      "",
      { all: false, roles: ["r-mod"], users: ["u-vera"] },
      ["all", "r-team"],
      ["u-gleb", "u-boris", "u-yana"],
    ],
    [
      "with everyone called, nobody is offered",
      "",
      { all: true, roles: [], users: [] },
      ["r-mod", "r-team"],
      [],
    ],
  ])("%s", (_, text, invite, roles, people) => {
    const found = whoSuggestions(text, invite, ROLES, MEMBERS, "me");
    expect(labels(found.roles)).toEqual(roles);
    expect(labels(found.people)).toEqual(people);
  });

  it("picking everyone clears the rest; picking a role or a person stops calling everyone", () => {
    const all = withChoice(
      { all: false, roles: ["r-mod"], users: ["u-vera"] },
      { kind: "all" },
    );
    expect(all).toEqual({ all: true, roles: [], users: [] });
    expect(withChoice(all, { kind: "role", role: ROLES[2] })).toEqual({
      all: false,
      roles: ["r-team"],
      users: [],
    });
    expect(withChoice(NOBODY, { kind: "person", member: MEMBERS[3] })).toEqual({
      all: false,
      roles: [],
      users: ["u-vera"],
    });
  });
});
