import { describe, expect, it, vi } from "vitest";
import type { MenuAction } from "../../kit";
import { PERMISSION_BITS } from "../../core/permissions";
import {
  channel,
  detail as detailRecord,
} from "../../core/realtime/testRecords";
import {
  assign,
  initialTeams,
  makeCaptain,
  pickingTeam,
  poolOf,
  shuffle,
  shuffled,
  teamName,
} from "./teamAssignment";
import { teamItems } from "./teamItems";

const five = ["a", "b", "c", "d", "e"];
/** A random source that answers the given fractions in turn. */
const fixed = (...values: number[]) => {
  let i = 0;
  return () => values[i++ % values.length];
};

describe("team assignment", () => {
  it("a random split of five without captains gives three and two, everyone once", () => {
    const state = shuffle(initialTeams(), five, Math.random);
    expect(state.teams.map((t) => t.length)).toEqual([3, 2]);
    expect([...state.teams[0], ...state.teams[1]].sort()).toEqual(five);
    expect(poolOf(state, five)).toEqual([]);
  });

  it("captains stay in their teams and the rest fill the smaller team first", () => {
    let state = makeCaptain(initialTeams(), "a", 0, "Аня");
    state = makeCaptain(state, "b", 1, "Боря");
    state = assign(state, "c", 1);
    const next = shuffle(state, five, fixed(0));
    expect(next.teams[0][0]).toBe("a");
    expect(next.teams[1][0]).toBe("b");
    expect(next.teams.map((t) => t.length)).toEqual([3, 2]);
    expect(next.names).toEqual(["Команда Аня", "Команда Боря"]);
  });

  it("a third person made captain of A keeps the earlier captain in A without the mark", () => {
    let state = makeCaptain(initialTeams(), "a", 0, "a");
    state = makeCaptain(state, "c", 0, "c");
    expect(state.teams[0]).toEqual(["a", "c"]);
    expect(state.captains).toEqual(["c", null]);
  });

  it("back to the pool takes the captain's mark", () => {
    const state = assign(makeCaptain(initialTeams(), "a", 1, "a"), "a", null);
    expect(state.teams).toEqual([[], []]);
    expect(state.captains).toEqual([null, null]);
  });

  it("the smaller team picks next, A on a tie", () => {
    let state = assign(initialTeams(), "a", 0);
    expect(pickingTeam(state)).toBe(1);
    state = assign(state, "b", 1);
    expect(pickingTeam(state)).toBe(0);
  });

  it.each([
    // From the last position down: j = floor(r * (i + 1)).
    [
      [0, 0, 0, 0],
      ["b", "c", "d", "e", "a"],
    ],
    [
      [0.99, 0.99, 0.99, 0.99],
      ["a", "b", "c", "d", "e"],
    ],
    [
      [0.5, 0.5, 0.5, 0.5],
      ["a", "d", "b", "e", "c"],
    ],
  ])("Fisher–Yates with the source %j gives %j", (values, order) => {
    expect(shuffled(five, fixed(...values))).toEqual(order);
  });

  it.each([
    ["a long name", "x".repeat(40), "x".repeat(32)],
    ["emoji at the edge", "a".repeat(31) + "🙂🙂", "a".repeat(31) + "🙂"],
    ["a short name", "Синие", "Синие"],
  ])("a team name is cut by characters: %s", (_, text, cut) => {
    expect(teamName(text)).toBe(cut);
  });
});

describe("team items", () => {
  const parent = channel("parent", {
    name: "Общий",
    voice: [
      { user_id: "a", name: "a" },
      { user_id: "b", name: "b" },
    ],
  });
  const team = channel("team", {
    name: "Синие",
    temporary: true,
    parent_id: "parent",
  });
  const orphan = channel("orphan", { temporary: true, parent_id: "gone" });
  const party = channel("party", { temporary: true });
  const lonely = channel("lonely", { voice: [{ user_id: "a", name: "a" }] });
  const ctx = (channels = [parent, team, orphan, party, lonely]) => ({
    detail: detailRecord({ channels }),
    perms: PERMISSION_BITS.split_teams,
    peopleCount: (c: { voice: unknown[] }) => c.voice.length,
    openSplit: vi.fn(),
    regroup: vi.fn(),
  });
  const labels = (c = ctx(), of = parent) =>
    teamItems(c, of).map((i) => (i as MenuAction).label);

  it.each([
    ["a team channel", team, ["Собрать обратно в «Общий»"]],
    ["a team whose parent is gone", orphan, []],
    ["a party", party, []],
    ["a channel with one person", lonely, []],
    [
      "a split channel with people",
      parent,
      ["Разделить на команды…", "Собрать команды обратно"],
    ],
  ])("%s", (_, of, expected) => {
    expect(labels(ctx(), of)).toEqual(expected);
  });

  it("a team channel's item regroups its parent; none without the right", () => {
    const c = ctx();
    (teamItems(c, team)[0] as MenuAction).onSelect();
    expect(c.regroup).toHaveBeenCalledWith(parent);
    expect(teamItems({ ...c, perms: 0 }, parent)).toEqual([]);
  });
});
