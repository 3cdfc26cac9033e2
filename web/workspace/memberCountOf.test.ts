import { describe, expect, it } from "vitest";
import { member } from "../core/realtime/testRecords";
import { memberCountOf } from "./memberCountOf";

describe("memberCountOf", () => {
  const three = [member("a"), member("b"), member("c")];
  it.each([
    ["the service's count while pages still come", three, false, 40, 40],
    ["the loaded list once it is complete", three, true, 40, 3],
    ["the service's count before any page", undefined, false, 40, 40],
  ])("%s", (_, members, complete, serviceCount, expected) => {
    expect(
      memberCountOf({
        members,
        members_complete: complete,
        member_count: serviceCount,
      }),
    ).toBe(expected);
  });
});
