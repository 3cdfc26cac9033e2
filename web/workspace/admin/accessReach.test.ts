import { describe, expect, it } from "vitest";
import { PERMISSION_BITS } from "../../core/permissions";
import {
  detail as detailRecord,
  member,
  role,
} from "../../core/realtime/testRecords";
import { accessReach, reachText } from "./accessReach";
import { loadedRules, rulesToSave } from "./ChannelAccessDialog";

describe("channel access reach", () => {
  const detail = detailRecord({
    roles: [
      role("channels", {
        position: 3,
        permissions: PERMISSION_BITS.manage_channels,
      }),
      role("core", { position: 2 }),
      role("member", { system: "member", permissions: 27073568 }),
      role("guest", { system: "guest", permissions: 9178112 }),
    ],
    members: [
      member("owner", { role: "owner" }),
      member("m1", { roles: ["member"] }),
      member("m2", { roles: ["member", "core"] }),
      member("g1", { role: "guest", roles: ["guest"] }),
      // A channel manager reaches every channel whatever its rules.
      member("manager", { roles: ["member", "channels"] }),
    ],
  });
  const rule = (role_id: string, level: string) => ({ role_id, level });

  it.each<[string, ReturnType<typeof rule>[], "voice" | "text", object]>([
    ["no rules", [], "voice", { see: 5, enter: 5, talk: 5 }],
    [
      "members only listen",
      [rule("member", "listen")],
      "voice",
      { see: 5, enter: 5, talk: 3 },
    ],
    [
      "members see a text channel only",
      [rule("member", "view")],
      "text",
      { see: 5, enter: 3, talk: 3 },
    ],
    [
      "closed but for the core",
      [rule("member", "hidden"), rule("guest", "hidden"), rule("core", "full")],
      "voice",
      { see: 3, enter: 3, talk: 3 },
    ],
  ])("%s", (_, rules, kind, reach) => {
    expect(accessReach(detail, kind, rules)).toEqual(reach);
  });

  it.each([
    ["voice", 0, 1, "Открыт всем: 1 участник"],
    ["text", 0, 22, "Открыт всем: 22 участника"],
    ["voice", 1, 5, "Видят 3 из 5, заходят 2, говорят 1"],
    ["text", 2, 5, "Видят 3 из 5, читают 2, пишут 1"],
  ] as const)(
    "the %s line with %i rules of %i members",
    (kind, rules, total, text) => {
      expect(reachText(kind, rules, total, { see: 3, enter: 2, talk: 1 })).toBe(
        text,
      );
    },
  );

  it("counts rules it cannot show and saves every role not left as in the community", () => {
    const loaded = loadedRules([
      rule("member", "hidden"),
      rule("core", "custom"),
      rule("guest", "custom"),
    ]);
    expect(loaded).toEqual({ levels: { member: "hidden" }, custom: 2 });
    expect(
      rulesToSave({ ...loaded.levels, core: "full", guest: "inherit" }),
    ).toEqual([rule("member", "hidden"), rule("core", "full")]);
  });
});
