import { describe, expect, it } from "vitest";
import { ReadyCheckTracker, READY_STALE_MS } from "./readyCheckTracker";
import type { ReadyCheck } from "./readyCheckRecord";
import {
  allReadyCheck,
  cancelledCheck,
  readyCheckOf,
  SERVICE_START,
} from "./testReadyCheck";

// The local clock runs 7 minutes ahead of the service's in every case here.
const T0 = SERVICE_START + 7 * 60_000;
const S = 1000;

type Copy = [localMs: number, check: ReadyCheck];

function tracking(...copies: Copy[]) {
  const tracker = new ReadyCheckTracker("me");
  for (const [at, check] of copies) tracker.receive(check, T0 + at);
  return tracker;
}

const allReady = allReadyCheck();
const cancelled = cancelledCheck();

describe("ready check phases and visibility", () => {
  it.each([
    // [case, copies, local time of the look, expected view fields or null]
    [
      "just asked",
      [[0, readyCheckOf()]],
      0,
      {
        status: "run",
        secondsLeft: 30,
        mine: "pending",
        late: false,
        red: false,
      },
    ],
    [
      "11 s left",
      [[0, readyCheckOf()]],
      19.5 * S,
      { status: "run", secondsLeft: 11, late: false },
    ],
    [
      "10 s left: late",
      [[0, readyCheckOf()]],
      20 * S,
      { status: "run", secondsLeft: 10, late: true, red: false },
    ],
    [
      "5 s left: red",
      [[0, readyCheckOf()]],
      25 * S,
      { status: "run", secondsLeft: 5, late: true, red: true },
    ],
    [
      "answered, 3 s left: red but not late",
      [
        [0, readyCheckOf()],
        [1 * S, readyCheckOf({ states: { me: "ready" } })],
      ],
      27 * S,
      { status: "run", mine: "ready", late: false, red: true },
    ],
    [
      "time is up before the service says so",
      [[0, readyCheckOf()]],
      30 * S,
      {
        status: "some",
        msLeft: 0,
        mine: "no_answer",
        late: false,
        red: false,
        sinceEnd: 0,
      },
    ],
    [
      "a result with missing answers stays",
      [
        [0, readyCheckOf()],
        [30 * S, readyCheckOf({ done: true })],
      ],
      30 * S + 10 * 60 * S,
      { status: "some", sinceEnd: 10 * 60 * S, took: 30 },
    ],
    [
      "all ready after 12 s, 7.9 s later",
      [
        [0, readyCheckOf()],
        [12 * S, allReady],
      ],
      19.9 * S,
      { status: "all", took: 12, sinceEnd: 7.9 * S },
    ],
    [
      "all ready after 12 s, 8 s later",
      [
        [0, readyCheckOf()],
        [12 * S, allReady],
      ],
      20 * S,
      null,
    ],
    [
      "cancelled, 3.9 s later",
      [
        [0, readyCheckOf()],
        [3 * S, cancelled],
      ],
      6.9 * S,
      { status: "cancel" },
    ],
    [
      "cancelled, 4 s later",
      [
        [0, readyCheckOf()],
        [3 * S, cancelled],
      ],
      7 * S,
      null,
    ],
    [
      "started by the user",
      [[0, readyCheckOf({ by_id: "me", states: { me: "ready" } })]],
      0,
      { byMe: true, mine: "ready" },
    ],
    [
      "not asked",
      [[0, readyCheckOf({ states: { me: null } })]],
      0,
      { mine: null, late: false },
    ],
  ] as [string, Copy[], number, object | null][])(
    "%s",
    (_, copies, at, expected) => {
      const tracker = tracking(...copies);
      const view = tracker.view("voice-1", T0 + at);
      if (expected === null) expect(view).toBeNull();
      else expect(view).toMatchObject(expected);
    },
  );

  it("shows a check only in its own channel", () => {
    const tracker = tracking([0, readyCheckOf()]);
    expect(tracker.view("voice-2", T0)).toBeNull();
    expect(tracker.view(null, T0)).toBeNull();
  });

  it("hides a closed result until a check with another id arrives", () => {
    const tracker = tracking([0, readyCheckOf({ done: true })]);
    tracker.close();
    tracker.receive(readyCheckOf({ done: true }), T0 + S);
    expect(tracker.view("voice-1", T0 + S)).toBeNull();
    tracker.receive(readyCheckOf({ id: "check-2" }), T0 + 2 * S);
    expect(tracker.view("voice-1", T0 + 2 * S)).toMatchObject({
      status: "run",
      secondsLeft: 30,
    });
  });

  it("tallies the groups, with a pending answer counted as missing after the end", () => {
    const check = readyCheckOf({
      states: { me: "not_ready", gone: "left", late: "pending" },
    });
    const ended = tracking([0, check]).view("voice-1", T0 + 31 * S)!.tally;
    const ids = (group: { id: string }[]) => group.map((p) => p.id);
    expect(ids(ended.here)).toEqual(["boss", "me", "vera", "late"]);
    expect(ids(ended.yes)).toEqual(["boss"]);
    expect(ids(ended.no)).toEqual(["me"]);
    expect(ids(ended.none)).toEqual(["vera", "late"]);
    expect(ids(ended.left)).toEqual(["gone"]);
    expect(ended.wait).toEqual([]);
  });

  it("leaves the stale mark to the caller: sinceEnd passes READY_STALE_MS", () => {
    const tracker = tracking(
      [0, readyCheckOf()],
      [30 * S, readyCheckOf({ done: true })],
    );
    const view = tracker.view("voice-1", T0 + 30 * S + READY_STALE_MS + 1);
    expect(view!.sinceEnd).toBeGreaterThan(READY_STALE_MS);
  });
});

describe("countdown on a local clock that is off", () => {
  it.each([
    ["7 minutes ahead", 7 * 60_000],
    ["an hour behind", -60 * 60_000],
    ["exact", 0],
  ])("runs the full 30 s when the local clock is %s", (_, skew) => {
    const tracker = new ReadyCheckTracker("me");
    const local = SERVICE_START + skew;
    tracker.receive(readyCheckOf(), local);
    expect(tracker.view("voice-1", local + 100)!.secondsLeft).toBe(30);
    expect(tracker.view("voice-1", local + 29_900)!.status).toBe("run");
    expect(tracker.view("voice-1", local + 30_000)!.status).toBe("some");
  });

  it("counts from the service's send time: a copy sent 10 s into the check has 20 s left", () => {
    const tracker = new ReadyCheckTracker("me");
    tracker.receive(
      readyCheckOf({ now: new Date(SERVICE_START + 10_000).toISOString() }),
      T0,
    );
    expect(tracker.view("voice-1", T0)).toMatchObject({
      secondsLeft: 20,
      msLeft: 20_000,
    });
  });

  it("takes the start as the service's time when a copy has no now", () => {
    const tracker = new ReadyCheckTracker("me");
    tracker.receive(readyCheckOf({ now: null }), T0);
    expect(tracker.view("voice-1", T0)!.msLeft).toBe(30_000);
  });

  it("keeps the first span of an id: later copies do not move the end", () => {
    const tracker = new ReadyCheckTracker("me");
    tracker.receive(readyCheckOf(), T0);
    tracker.receive(
      readyCheckOf({ now: new Date(SERVICE_START + 25_000).toISOString() }),
      T0 + 2_000,
    );
    expect(tracker.view("voice-1", T0 + 2_000)!.secondsLeft).toBe(28);
  });
});

describe("when the user is asked", () => {
  it("rings once per check, again only when a copy puts the user back to pending", () => {
    const tracker = new ReadyCheckTracker("me");
    const asked = [
      readyCheckOf(),
      readyCheckOf({ states: { vera: "ready" } }),
      readyCheckOf({ states: { me: "ready" } }),
      readyCheckOf(),
      readyCheckOf({ id: "check-2" }),
      readyCheckOf({ id: "check-3", done: true }),
    ].map((check, i) => tracker.receive(check, T0 + i));
    expect(asked).toEqual([true, false, false, true, true, false]);
  });

  it("never rings for the starter, who is ready at once", () => {
    const tracker = new ReadyCheckTracker("boss");
    expect(tracker.receive(readyCheckOf(), T0)).toBe(false);
  });

  it("gives the late cue once per check", () => {
    const tracker = tracking([0, readyCheckOf()]);
    const late = [10, 20, 21, 25].map((s) =>
      tracker.takeLateCue(tracker.view("voice-1", T0 + s * S)),
    );
    expect(late).toEqual([false, true, false, false]);
  });
});
