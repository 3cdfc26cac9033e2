import { renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { community, detail } from "../core/realtime/testRecords";
import type { CommunityDetail } from "../core/records/communities";
import { useRoomDetail } from "./useRoomDetail";

const club = detail({ community: community("club") });
const clubLater = detail({ community: community("club"), member_count: 5 });
const harbour = detail({ community: community("harbour") });

type Step = [CommunityDetail | null, string | null, CommunityDetail | null];

describe("the detail the voice room's people come from", () => {
  it.each<[string, Step[]]>([
    ["without a room: the community on screen", [[harbour, null, harbour]]],
    [
      "the room's community on screen, then another: the room's, as last seen",
      [
        [club, "club", club],
        [clubLater, "club", clubLater],
        [harbour, "club", clubLater],
      ],
    ],
    [
      "a room whose community was never on screen: none, not the other's",
      [[harbour, "club", null]],
    ],
    [
      "a room in another community later: not the first room's",
      [
        [club, "club", club],
        [harbour, "elsewhere", null],
      ],
    ],
  ])("%s", (_, steps) => {
    const [first] = steps;
    const hook = renderHook(
      ([d, room]: [CommunityDetail | null, string | null]) =>
        useRoomDetail(d, room),
      {
        initialProps: [first[0], first[1]] as [
          (typeof first)[0],
          string | null,
        ],
      },
    );
    for (const [d, room, expected] of steps) {
      hook.rerender([d, room]);
      expect(hook.result.current).toBe(expected);
    }
  });
});
