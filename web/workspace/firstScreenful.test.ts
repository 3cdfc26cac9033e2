import { describe, expect, it } from "vitest";
import { onlineMember } from "./onlineMember";
import {
  firstScreenful,
  OVERSCAN_ROWS,
  ROW_LEAST_PX,
  TITLE_LEAST_PX,
} from "./firstScreenful";
import type { MemberGroup } from "./memberGroups";

const group = (key: string, rows: number): MemberGroup => ({
  key,
  title: key,
  count: rows,
  members: Array.from({ length: rows }, (_, i) =>
    onlineMember(`${key}${i}`, `${key} ${i}`),
  ),
});

const title = TITLE_LEAST_PX;
const row = ROW_LEAST_PX;
const overscan = OVERSCAN_ROWS * ROW_LEAST_PX;

describe("firstScreenful", () => {
  // [what, groups as [key, rows], panel height, rows kept per group, px left out]
  const cases: [string, [string, number][], number, number[], number][] = [
    [
      "everything fits: nothing cut",
      [
        ["a", 3],
        ["b", 2],
      ],
      400,
      [3, 2],
      0,
    ],
    [
      "one long group: the rows under the screen and the overscan",
      [["a", 100]],
      10 * row + title,
      [10 + OVERSCAN_ROWS],
      (100 - 10 - OVERSCAN_ROWS) * row,
    ],
    [
      "a row cut by the edge is kept whole",
      [["a", 100]],
      title + 2.5 * row - overscan,
      [3],
      97 * row,
    ],
    [
      "groups below the edge are left out, their titles counted in the rest",
      [
        ["a", 5],
        ["b", 50],
        ["c", 20],
      ],
      2 * title + 8 * row - overscan,
      [5, 3],
      47 * row + title + 20 * row,
    ],
    [
      "a title that starts at the edge is left out with its rows",
      [
        ["a", 5],
        ["b", 7],
      ],
      title + 5 * row - overscan,
      [5],
      title + 7 * row,
    ],
    [
      "a title that starts above the edge keeps at least one row",
      [
        ["a", 5],
        ["b", 7],
      ],
      title + 5 * row + title + 1 - overscan,
      [5, 1],
      6 * row,
    ],
  ];
  it.each(cases)("%s", (_, shape, height, kept, restPx) => {
    const groups = shape.map(([key, rows]) => group(key, rows));
    const screenful = firstScreenful(groups, height);
    expect(screenful.groups.map((g) => g.members.length)).toEqual(kept);
    expect(screenful.restPx).toBe(restPx);
    expect(screenful.cut).toBe(restPx > 0);
  });

  it("keeps each group's title, count and first rows as they are", () => {
    const groups = [group("a", 2), group("b", 60)];
    const [a, b] = firstScreenful(groups, 300).groups;
    expect(a).toBe(groups[0]);
    expect(b.title).toBe("b");
    expect(b.count).toBe(60);
    expect(b.members).toEqual(groups[1].members.slice(0, b.members.length));
  });
});
