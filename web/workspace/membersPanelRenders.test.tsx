import { cleanup, render, renderHook, act } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../core/api/apiClient";
import {
  community,
  detail as detailRecord,
} from "../core/realtime/testRecords";
import type { CommunityDetail } from "../core/records/communities";
import type { Me } from "../core/records/users";
import { MembersPanel } from "./MembersPanel";
import { onlineMember } from "./onlineMember";
import {
  usePeopleSelection,
  type PeopleSelectionArgs,
} from "./people/usePeopleSelection";

const rows = vi.hoisted(() => ({ rendered: 0 }));
vi.mock("./MemberRow", async (original) => {
  const real = await original<typeof import("./MemberRow")>();
  return {
    MemberRow: (props: Parameters<typeof real.MemberRow>[0]) => {
      rows.rendered += 1;
      return real.MemberRow(props);
    },
  };
});

afterEach(cleanup);

const me = { id: "me", display_name: "Я", status: "online" } as Me;
const api = {} as ApiClient;
const reportError = () => {};
const clubOf = (names: string[]): CommunityDetail =>
  detailRecord({
    community: community("c1", { owner_id: "me" }),
    members_complete: true,
    members: [
      onlineMember("me", "Я", { role: "owner" }),
      ...names.map((name, i) => onlineMember(`p${i}`, name)),
    ],
  });

function selectionArgs(
  detail: CommunityDetail,
  menuInputs: readonly unknown[],
): PeopleSelectionArgs {
  return {
    api,
    ws: { detail, addChannel: () => {}, applyVoice: () => {} },
    meId: "me",
    myMember: null,
    perms: 0,
    lookup: {
      channelOf: () => null,
      reachable: () => true,
      nameOf: () => "кто-то",
      myParty: null,
    },
    voiceChannelId: null,
    join: () => {},
    // New closures on every render, as the workspace makes them.
    teamItems: () => [],
    badgeItems: () => [],
    menuInputs,
  };
}

describe("the members panel in a call", () => {
  it("keeps the selection's identity across renders until the selection or its menus' inputs change", () => {
    const club = clubOf(["Петя"]);
    const { result, rerender } = renderHook(
      ({ inputs }) => usePeopleSelection(selectionArgs(club, inputs)),
      { initialProps: { inputs: [club, 0] as readonly unknown[] } },
    );
    const first = result.current.selection;
    rerender({ inputs: [club, 0] });
    expect(result.current.selection).toBe(first);
    act(() => first.toggle("p0"));
    const toggled = result.current.selection;
    expect(toggled).not.toBe(first);
    expect([...toggled.ids]).toEqual(["p0"]);
    rerender({ inputs: [club, 1] });
    expect(result.current.selection).not.toBe(toggled);
    expect([...result.current.selection.ids]).toEqual(["p0"]);
  });

  it("renders no member row when its owner renders with the same community, user and handlers, and every row when the community changed", () => {
    const club = clubOf(["Петя", "Вася", "Оля"]);
    const onHide = () => {};
    const panel = (detail: CommunityDetail) => (
      <MembersPanel
        api={api}
        detail={detail}
        reportError={reportError}
        me={me}
        onHide={onHide}
      />
    );
    const shown = render(panel(club));
    expect(rows.rendered).toBe(4);
    shown.rerender(panel(club));
    shown.rerender(panel(club));
    expect(rows.rendered).toBe(4);
    shown.rerender(panel(clubOf(["Петя", "Вася", "Оля", "Гена"])));
    expect(rows.rendered).toBe(4 + 5);
  });

  it("renders its rows again once a minute, so the times they show move on", () => {
    vi.useFakeTimers();
    try {
      render(
        <MembersPanel
          api={api}
          detail={clubOf(["Петя"])}
          reportError={reportError}
          me={me}
          onHide={() => {}}
        />,
      );
      const first = rows.rendered;
      act(() => vi.advanceTimersByTime(59_000));
      expect(rows.rendered).toBe(first);
      act(() => vi.advanceTimersByTime(1_000));
      expect(rows.rendered).toBe(first + 2);
    } finally {
      vi.useRealTimers();
    }
  });
});
