import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import type { Badge } from "../../core/records/users";
import { useCommunityBadges } from "./useCommunityBadges";

const badge = (id: string): Badge => ({
  id,
  name: id,
  description: "",
  icon: "star",
  color: "red",
  community_id: "c",
  holders: [],
});

describe("community badges", () => {
  it("drops a late answer for a community no longer shown", async () => {
    const answers = new Map<string, (list: Badge[]) => void>();
    const api = {
      communityBadges: vi.fn(
        (id: string) => new Promise<Badge[]>((ok) => answers.set(id, ok)),
      ),
    } as unknown as ApiClient;
    const { result, rerender } = renderHook(
      ({ id }) => useCommunityBadges(api, id, true),
      { initialProps: { id: "c1" } },
    );
    rerender({ id: "c2" });
    await act(async () => answers.get("c1")?.([badge("old")]));
    expect(result.current.badges).toEqual([]);
    await act(async () => answers.get("c2")?.([badge("new")]));
    expect(result.current.badges.map((b) => b.id)).toEqual(["new"]);
  });

  it("asks nothing without the right", () => {
    const api = { communityBadges: vi.fn() } as unknown as ApiClient;
    renderHook(() => useCommunityBadges(api, "c1", false));
    expect(api.communityBadges).not.toHaveBeenCalled();
  });
});
