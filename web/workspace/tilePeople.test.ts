import { describe, expect, it } from "vitest";
import { detail, member, role, user } from "../core/realtime/testRecords";
import { readyMarksOf, tilePeople } from "./tilePeople";

describe("people of the voice views", () => {
  const d = detail({
    roles: [role("mods", { name: "Модераторы", position: 1 })],
    members: [
      member("owner", { role: "owner" }),
      member("mod", {
        roles: ["mods"],
        voice_muted: true,
        timeout_until: "2026-12-16T10:00:00Z",
        user: user("mod", {
          display_name: "Мод",
          badge: {
            id: "b",
            community_id: "elsewhere",
          } as never,
        }),
      }),
      member("back", { timeout_until: "2026-12-16T09:00:00Z" }),
      member("guest", {
        role: "guest",
        user: user("guest", { is_guest: true }),
      }),
    ],
  });

  it("describes every member from the detail", () => {
    const people = tilePeople(d, null, Date.parse("2026-12-16T09:30:00Z"));
    expect([...people.keys()]).toEqual(["owner", "mod", "back", "guest"]);
    // Only a timeout still running counts.
    expect(people.get("back")?.timedOut).toBe(false);
    expect(people.get("owner")?.roleLabel).toBe("владелец");
    expect(people.get("mod")).toMatchObject({
      name: "Мод",
      roleLabel: "Модераторы",
      serverMuted: true,
      timedOut: true,
      // A badge of another community is not featured here.
      badge: null,
      ready: null,
      readyStarter: false,
    });
    expect(people.get("guest")).toMatchObject({
      guest: true,
      roleLabel: "гость",
    });
  });

  it("marks the running ready check", () => {
    const people = tilePeople(
      d,
      readyMarksOf({
        tally: {
          all: [
            { id: "owner", state: "ready" },
            { id: "mod", state: "left" },
          ],
        },
        check: { by_id: "owner" },
      }),
    );
    expect(people.get("owner")?.ready).toBe("ready");
    expect(people.get("mod")?.ready).toBe("left");
    expect(people.get("guest")?.ready).toBeNull();
    expect(people.get("owner")?.readyStarter).toBe(true);
    expect(people.get("guest")?.readyStarter).toBe(false);
  });

  it("is empty without a community", () => {
    expect(tilePeople(null).size).toBe(0);
  });
});
