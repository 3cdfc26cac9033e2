import { describe, expect, it, vi } from "vitest";
import type { MenuAction, MenuSubmenu } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { PERMISSION_BITS } from "../../core/permissions";
import type { Badge } from "../../core/records/users";
import { badgeItems } from "./badgeItems";

const badge = (id: string, holders: string[]): Badge => ({
  id,
  name: id,
  description: "",
  icon: "star",
  color: "red",
  community_id: "c",
  holders,
});

describe("badge items", () => {
  const api = {
    awardBadge: vi.fn(() => Promise.resolve(badge("sniper", ["vera"]))),
    revokeBadge: vi.fn(() => Promise.resolve(badge("captain", []))),
  } as unknown as ApiClient;
  const ctx = (perms: number, badges: Badge[]) => ({
    api,
    communityId: "c",
    perms,
    badges,
    onBadge: vi.fn(),
  });
  const list = [badge("sniper", []), badge("captain", ["vera"])];

  it.each([
    ["without the right", 0, list],
    ["while the community has no badges", PERMISSION_BITS.manage_badges, []],
  ])("is absent %s", (_, perms, badges) => {
    expect(badgeItems(ctx(perms, badges), "vera")).toEqual([]);
  });

  it("checks the badges the member holds and toggles them", async () => {
    const c = ctx(PERMISSION_BITS.manage_badges, list);
    const [menu] = badgeItems(c, "vera") as MenuSubmenu[];
    const [sniper, captain] = menu.items as MenuAction[];
    expect([menu.label, sniper.checked, captain.checked]).toEqual([
      "Бейджи",
      false,
      true,
    ]);
    sniper.onSelect();
    captain.onSelect();
    await vi.waitFor(() => expect(c.onBadge).toHaveBeenCalledTimes(2));
    expect(api.awardBadge).toHaveBeenCalledWith("c", "vera", "sniper");
    expect(api.revokeBadge).toHaveBeenCalledWith("c", "vera", "captain");
  });
});
