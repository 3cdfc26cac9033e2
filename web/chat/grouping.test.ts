import { describe, expect, it } from "vitest";
import type { Message } from "../core/records/messages";
import { isGrouped } from "./grouping";

const at = (author: string, iso: string) =>
  ({ author: { id: author }, created_at: iso }) as Message;

describe("isGrouped", () => {
  const first = at("a", "2025-01-15T09:00:00.000Z");
  it.each([
    [
      "4 min 59 s later, same author",
      at("a", "2025-01-15T09:04:59.000Z"),
      true,
    ],
    ["5 min later", at("a", "2025-01-15T09:05:00.000Z"), false],
    ["another author", at("b", "2025-01-15T09:00:10.000Z"), false],
  ])("%s", (_, next, grouped) => {
    expect(isGrouped(first, next)).toBe(grouped);
  });

  it("the first message has a head", () => {
    expect(isGrouped(undefined, first)).toBe(false);
  });
});
