import { expect, test, type APIRequestContext } from "@playwright/test";
import { clubOf, eventDraft as draft } from "./eventFixtures";
import { seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { createService } from "../../dev/service/server.mjs";
import { wallClock, zonedMs } from "../../dev/service/zonedTime.mjs";

// Weekly series as the development service lays them out and re-lays them, in a service
// running in Europe/Berlin: meetings stay at their local time across the clock changes, month
// ends and 29 February; an edit of "this and following" applies the new repeat from the
// edited meeting on; the author's offset stays as the author's.

const ZONE = "Europe/Berlin";
const DAY = 86_400_000;
const pad = (n: number) => String(n).padStart(2, "0");

/** A Berlin wall time as an instant: "2027-03-18 20:00". */
function at(text: string): number {
  const [, y, mo, d, h, mi] = /^(\d+)-(\d+)-(\d+) (\d+):(\d+)$/.exec(text)!;
  return zonedMs(
    {
      year: Number(y),
      month: Number(mo) - 1,
      day: Number(d),
      hour: Number(h),
      minute: Number(mi),
    },
    ZONE,
  );
}

/** An instant as Berlin wall time, "03-18 20:00". */
function local(iso: string): string {
  const w = wallClock(Date.parse(iso), ZONE);
  return `${pad(w.month + 1)}-${pad(w.day)} ${pad(w.hour)}:${pad(w.minute)}`;
}

interface Repeat {
  weekdays: number[];
  every_weeks: number;
  until: string | null;
  tz_offset_min: number;
}

interface Meeting {
  id: string;
  starts_at: string;
  state: string;
  series_id: string | null;
  repeat: Repeat | null;
}

/** The editor's until: the end of the chosen local day. */
const until = (day: string) => new Date(at(`${day} 23:59`)).toISOString();
const weekly = (weekdays: number[], end: string | null, every = 1): Repeat => ({
  weekdays,
  every_weeks: every,
  until: end === null ? null : until(end),
  // The author is three hours east of UTC, whatever the service's zone says.
  tz_offset_min: 180,
});

/** A Berlin service whose clock reads two days before `first`, with Alice signed in. */
async function berlinAt(request: APIRequestContext, first: string) {
  const service = createService({ timeZone: ZONE });
  const port = await service.listen(0, "127.0.0.1");
  const url = `http://127.0.0.1:${port}`;
  // Months away, further than the control endpoint's week: this service runs in the test's
  // own process, so its clock is set directly.
  const clock = (nowMs: number) => {
    service.service.state.clockOffsetMs = Math.round(nowMs - Date.now());
  };
  clock(at(first) - 2 * DAY);
  const alice = await connectAs(request, url, seeded.alice);
  const club = await clubOf(alice);
  const create = async (startsAt: string, repeat: Repeat | null) => {
    const made = await alice.call(
      "POST",
      `/api/communities/${club.id}/events`,
      draft(club.channel("Общий"), {
        starts_at: new Date(at(startsAt)).toISOString(),
        repeat,
      }),
    );
    expect(made.status).toBe(200);
    return made.body as Meeting;
  };
  const all = async () => {
    const { body } = await alice.call(
      "GET",
      `/api/communities/${club.id}/events`,
    );
    return body as Meeting[];
  };
  const planned = async () =>
    (await all()).filter((e) => e.state === "planned").map((e) => e.starts_at);
  const edit = async (
    meeting: Meeting,
    changes: Record<string, unknown>,
    scope: "one" | "following",
  ) => alice.call("PATCH", `/api/events/${meeting.id}`, { ...changes, scope });
  const tick = async () => {
    const answer = await request.post(`${url}/__control/events-tick`);
    expect(answer.status()).toBe(204);
  };
  const close = async () => {
    alice.close();
    await service.close();
  };
  return { create, all, planned, edit, clock, tick, close };
}

test.describe("series laid out by local time", () => {
  const cases: [string, string, Repeat, string[]][] = [
    [
      "Thursday and Saturday across the March change",
      "2027-03-25 20:00",
      weekly([3, 5], "2027-04-03"),
      ["03-25 20:00", "03-27 20:00", "04-01 20:00", "04-03 20:00"],
    ],
    [
      "Thursday and Saturday across the October change",
      "2027-10-28 20:00",
      weekly([3, 5], "2027-11-06"),
      ["10-28 20:00", "10-30 20:00", "11-04 20:00", "11-06 20:00"],
    ],
    [
      "Sundays from the 31st of January over the month end",
      "2027-01-31 19:30",
      weekly([6], "2027-02-21"),
      ["01-31 19:30", "02-07 19:30", "02-14 19:30", "02-21 19:30"],
    ],
    [
      "Tuesday and Thursday through 29 February",
      "2028-02-24 20:00",
      weekly([1, 3], "2028-03-07"),
      ["02-24 20:00", "02-29 20:00", "03-02 20:00", "03-07 20:00"],
    ],
    [
      "every other Wednesday over the 31st of March and the change",
      "2027-03-17 18:00",
      weekly([2], "2027-04-14", 2),
      ["03-17 18:00", "03-31 18:00", "04-14 18:00"],
    ],
  ];
  for (const [title, first, repeat, expected] of cases)
    test(`${title}: meetings at ${expected.join(", ")}, each keeping the author's offset`, async ({
      request,
    }) => {
      const berlin = await berlinAt(request, first);
      try {
        await berlin.create(first, repeat);
        const series = await berlin.all();
        expect(series.map((e) => local(e.starts_at))).toEqual(expected);
        expect(series.map((e) => e.repeat?.tz_offset_min)).toEqual(
          expected.map(() => 180),
        );
      } finally {
        await berlin.close();
      }
    });
});

test.describe("editing a series", () => {
  const thursdays = weekly([3], "2027-04-10");
  const firstThursday = "2027-03-18 20:00";
  const cases: [
    string,
    number,
    (m: Meeting) => Record<string, unknown>,
    string[],
  ][] = [
    [
      "this and following moved to Mondays across the change",
      1,
      () => ({
        starts_at: new Date(at("2027-03-29 20:00")).toISOString(),
        repeat: weekly([0], "2027-04-10"),
      }),
      ["03-18 20:00", "03-29 20:00", "04-05 20:00"],
    ],
    [
      "this and following an hour later from the first meeting",
      0,
      () => ({ starts_at: new Date(at("2027-03-18 21:00")).toISOString() }),
      ["03-18 21:00", "03-25 21:00", "04-01 21:00", "04-08 21:00"],
    ],
    [
      "every other week instead of every week",
      0,
      (m) => ({ repeat: { ...m.repeat!, every_weeks: 2 } }),
      ["03-18 20:00", "04-01 20:00"],
    ],
    [
      "Tuesdays added",
      0,
      (m) => ({ repeat: { ...m.repeat!, weekdays: [1, 3] } }),
      [
        "03-18 20:00",
        "03-23 20:00",
        "03-25 20:00",
        "03-30 20:00",
        "04-01 20:00",
        "04-06 20:00",
        "04-08 20:00",
      ],
    ],
    [
      "the end moved two weeks later",
      0,
      (m) => ({ repeat: { ...m.repeat!, until: until("2027-04-24") } }),
      [
        "03-18 20:00",
        "03-25 20:00",
        "04-01 20:00",
        "04-08 20:00",
        "04-15 20:00",
        "04-22 20:00",
      ],
    ],
    [
      "the repeat switched off from the second meeting",
      1,
      () => ({ repeat: null }),
      ["03-18 20:00", "03-25 20:00"],
    ],
  ];
  for (const [title, index, changes, expected] of cases)
    test(`${title}: planned ${expected.join(", ")}`, async ({ request }) => {
      const berlin = await berlinAt(request, firstThursday);
      try {
        await berlin.create(firstThursday, thursdays);
        const meetings = await berlin.all();
        const edited = meetings[index];
        const answer = await berlin.edit(edited, changes(edited), "following");
        expect(answer.status).toBe(200);
        const planned = await berlin.planned();
        expect(planned.map(local)).toEqual(expected);
        // The meetings before the edited one stay in the old series.
        const after = await berlin.all();
        for (const earlier of meetings.slice(0, index))
          expect(after.find((e) => e.id === earlier.id)?.series_id).toBe(
            earlier.series_id,
          );
        const relaid = after.find((e) => e.id === edited.id)!;
        if (index > 0 && relaid.repeat)
          expect(relaid.series_id).not.toBe(edited.series_id);
      } finally {
        await berlin.close();
      }
    });

  test("a single event gets a repeat: the series is laid out from it; «only this» may not change a series' repeat", async ({
    request,
  }) => {
    const berlin = await berlinAt(request, firstThursday);
    try {
      const single = await berlin.create(firstThursday, null);
      expect(
        (await berlin.edit(single, { repeat: thursdays }, "one")).status,
      ).toBe(200);
      expect((await berlin.planned()).map(local)).toEqual([
        "03-18 20:00",
        "03-25 20:00",
        "04-01 20:00",
        "04-08 20:00",
      ]);
      const [, second] = await berlin.all();
      const refused = await berlin.edit(
        second,
        { repeat: { ...second.repeat!, every_weeks: 2 } },
        "one",
      );
      expect(refused.status).toBe(422);
      expect(refused.body.detail).toBe(
        "Повтор: меняется только для этой и следующих встреч",
      );
      // The same repeat sent back with a one-meeting edit is no change.
      const renamed = await berlin.edit(
        second,
        { name: "Разбор", repeat: second.repeat },
        "one",
      );
      expect(renamed.status).toBe(200);
      expect((await berlin.planned()).length).toBe(4);
    } finally {
      await berlin.close();
    }
  });

  test("a series without an end is laid out twelve weeks ahead, and further as time passes", async ({
    request,
  }) => {
    const first = "2027-03-15 20:00";
    const berlin = await berlinAt(request, first);
    try {
      await berlin.create(first, weekly([0, 2, 4], null));
      const laid = await berlin.planned();
      // Three meetings a week for twelve weeks (up to the Monday twelve weeks on), not cut
      // at some count.
      expect(laid).toHaveLength(37);
      expect(local(laid.at(-1)!)).toBe("06-07 20:00");
      berlin.clock(at(first) + 28 * DAY);
      await berlin.tick();
      const later = await berlin.planned();
      expect(local(later.at(-1)!)).toBe("07-05 20:00");
      expect(later.map(local)).toContain("06-28 20:00");
      expect(new Set(later).size).toBe(later.length);
    } finally {
      await berlin.close();
    }
  });
});
