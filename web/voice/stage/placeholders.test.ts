import { describe, expect, it } from "vitest";
import { connectingParticipants, withPendingOccupants } from "./placeholders";
import type { StageParticipant } from "./tileState";

const inRoom = { identity: "a", name: "Алиса" } as StageParticipant;
const volumes = new Map([["b", 0.5]]);

describe("placeholders for people not yet in the media room", () => {
  it("appends fresh occupants missing from the room, connecting, with their stored volume", () => {
    const list = withPendingOccupants(
      [inRoom],
      [
        { user_id: "a", name: "Алиса", joined: 0 },
        { user_id: "b", name: "Борис", connecting: 9000 },
        { user_id: "c", name: "Вера", joined: 6000 },
        { user_id: "d", name: "Глеб", joined: 4000 },
        { user_id: "e", name: "Дина" },
      ],
      volumes,
      10_000,
    );
    expect(list.map((p) => [p.identity, p.volume, p.connecting])).toEqual([
      ["a", undefined, undefined],
      ["b", 0.5, true],
      ["c", 1, true],
    ]);
  });

  it("puts the user first while connecting; others connect only when they have a connecting time", () => {
    const list = connectingParticipants(
      { id: "me", name: "Я" },
      [
        { user_id: "me", name: "Я" },
        { user_id: "b", name: "Борис" },
        { user_id: "c", name: "Вера", connecting: 1 },
      ],
      { deafened: true, volumes },
    );
    expect(
      list.map((p) => [
        p.identity,
        p.isLocal,
        p.deafened,
        p.volume,
        p.connecting,
      ]),
    ).toEqual([
      ["me", true, true, 1, true],
      ["b", false, false, 0.5, false],
      ["c", false, false, 1, true],
    ]);
  });
});
