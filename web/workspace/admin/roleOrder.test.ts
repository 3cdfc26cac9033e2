import { describe, expect, it } from "vitest";
import { droppedOn, END_KEY, movedBy } from "./roleOrder";

describe("role order", () => {
  const ids = ["a", "b", "c"];
  it.each<[string, string[]]>([
    ["up", movedBy(ids, "b", -1)],
    ["down", movedBy(ids, "a", 1)],
  ])("a button swaps with the neighbour (%s)", (_, order) => {
    expect(order).toEqual(["b", "a", "c"]);
  });

  it.each<[string, string[], string[]]>([
    ["the first one up", movedBy(ids, "a", -1), ids],
    ["the last one down", movedBy(ids, "c", 1), ids],
    [
      "dropped on a row goes before it",
      droppedOn(ids, "c", "a"),
      ["c", "a", "b"],
    ],
    [
      "dropped lower goes before that row",
      droppedOn(ids, "a", "c"),
      ["b", "a", "c"],
    ],
    [
      "dropped on the system roles goes last",
      droppedOn(ids, "a", END_KEY),
      ["b", "c", "a"],
    ],
    ["dropped on itself stays", droppedOn(ids, "b", "b"), ids],
    ["dropped on an unknown key stays", droppedOn(ids, "b", "zz"), ids],
  ])("%s", (_, order, expected) => {
    expect(order).toEqual(expected);
  });
});
