import { expect, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";
import { reportJoined } from "./mediaReports";
import { seeded } from "./serviceControl";
import { serviceTest as test, type ServiceClient } from "./serviceTest";
import { connectAs } from "./socketClient";
import { clubOf, createEvent, eventDraft as draft } from "./eventFixtures";
import { createService } from "../../dev/service/server.mjs";

// Scheduled events and gathering calls as the development service runs them: rights, field
// checks, seats in the order the service heard the answers, held seats passing on, series at
// the same local time, and calls that fill a channel.

const base = serviceUrls[0];
const HOUR = 3_600_000;

async function control(
  request: APIRequestContext,
  path: string,
  data?: unknown,
) {
  const answer = await request.post(`${base}/__control/${path}`, { data });
  expect(answer.status()).toBe(204);
}

interface SeatAnswer {
  user_id: string;
  answer: string;
  answered_at: string;
}

/** Who sits and who waits, by the order the service heard the "yes" answers in. */
function seatsOf(event: { cap: number; answers: SeatAnswer[] }) {
  const going = event.answers
    .filter((a) => a.answer === "yes")
    .sort((a, b) => (a.answered_at < b.answered_at ? -1 : 1))
    .map((a) => a.user_id);
  return {
    seated: going.slice(0, event.cap),
    waiting: going.slice(event.cap),
  };
}

/** Алиса (the owner), Борис (a moderator) and Вера (a member), each with a socket. */
async function threeOf(
  client: (who: typeof seeded.alice) => Promise<ServiceClient>,
) {
  const [alice, boris, vera] = await Promise.all(
    [seeded.alice, seeded.boris, seeded.vera].map((who) => client(who)),
  );
  return { alice, boris, vera };
}

test.describe("events: rights and fields", () => {
  test("only those with the right create, only members see, only the organiser's side manages", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const vera = await client(seeded.vera);
    const gleb = await client(seeded.gleb);
    const club = await clubOf(alice);
    const path = `/api/communities/${club.id}/events`;
    expect(
      (await vera.call("POST", path, draft(club.channel("Общий")))).status,
    ).toBe(403);
    const made = await alice.call("POST", path, draft(club.channel("Общий")));
    expect(made.status).toBe(200);
    expect((await gleb.call("GET", path)).status).toBe(403);
    expect((await gleb.call("GET", `/api/events/${made.body.id}`)).status).toBe(
      403,
    );
    expect(
      (await vera.call("GET", path)).body.map((e: { id: string }) => e.id),
    ).toEqual([made.body.id]);
    const cancel = { reason: "", scope: "one" };
    expect(
      (await vera.call("POST", `/api/events/${made.body.id}/cancel`, cancel))
        .status,
    ).toBe(403);
    const off = await alice.call(
      "POST",
      `/api/events/${made.body.id}/cancel`,
      cancel,
    );
    expect(off.body.state).toBe("off");
  });

  test("answers come only from the invited", async ({ client }) => {
    const alice = await client(seeded.alice);
    const vera = await client(seeded.vera);
    const boris = await client(seeded.boris);
    const invite = { all: false, roles: [], users: [boris.id] };
    const event = await createEvent(alice, { invite });
    const answer = (who: ServiceClient) =>
      who.call("POST", `/api/events/${event.id}/answer`, { answer: "yes" });
    expect((await answer(vera)).status).toBe(403);
    expect((await answer(boris)).status).toBe(200);
  });

  for (const [field, value, text] of [
    ["cap", 501, "Мест: целое число от 0 до 500"],
    ["name", "я".repeat(61), "Название: не длиннее 60 символов"],
    ["description", "я".repeat(501), "Описание: не длиннее 500 символов"],
    ["kind", "__proto__", "Тип: одно из: train, mix, match, other"],
    [
      "starts_at",
      new Date(Date.now() - HOUR).toISOString(),
      "Начало: время уже прошло",
    ],
    ["starts_at", "завтра", "Начало: ожидается время"],
  ] as const) {
    test(`${field} = ${String(value).slice(0, 12)} is refused with "${text}"`, async ({
      client,
    }) => {
      const alice = await client(seeded.alice);
      const club = await clubOf(alice);
      const answer = await alice.call(
        "POST",
        `/api/communities/${club.id}/events`,
        draft(club.channel("Общий"), { [field]: value }),
      );
      expect(answer).toEqual({ status: 422, body: { detail: text } });
    });
  }
});

test.describe("events: seats", () => {
  test("two people racing for the last seat: exactly one is seated and the other waits, and each is told so", async ({
    client,
  }) => {
    const { alice, boris, vera } = await threeOf(client);
    const event = await createEvent(alice, { cap: 1 });
    const yes = (who: ServiceClient) =>
      who.call("POST", `/api/events/${event.id}/answer`, { answer: "yes" });
    const [toBoris, toVera] = await Promise.all([yes(boris), yes(vera)]);
    expect([toBoris.status, toVera.status]).toEqual([200, 200]);
    const { body } = await alice.call("GET", `/api/events/${event.id}`);
    const { seated, waiting } = seatsOf(body);
    expect(seated).toHaveLength(1);
    expect(waiting).toHaveLength(1);
    expect([...seated, ...waiting].sort()).toEqual([boris.id, vera.id].sort());
    // Each racer's own answer already says where they stand, the same as the record.
    const answerOf = { [boris.id]: toBoris.body, [vera.id]: toVera.body };
    expect(seatsOf(answerOf[seated[0]]).seated).toEqual(seated);
    expect(seatsOf(answerOf[waiting[0]]).waiting).toEqual(waiting);
    expect(body.held_for).toBeNull();
  });

  test("a freed seat is held for the first in line and passes on when the hold runs out", async ({
    client,
    request,
  }) => {
    const { alice, boris, vera } = await threeOf(client);
    const event = await createEvent(alice, { cap: 1 });
    const answer = (who: ServiceClient, kind: string) =>
      who.call("POST", `/api/events/${event.id}/answer`, { answer: kind });
    await answer(boris, "yes");
    await answer(vera, "yes");
    await answer(alice, "yes");
    await answer(boris, "no");
    const [offer] = await vera.heard("event.seat");
    expect((offer.data.event as { held_for: string }).held_for).toBe(vera.id);
    // Only the holder may take it.
    const seat = (who: ServiceClient) =>
      who.call("POST", `/api/events/${event.id}/seat`, { accept: true });
    expect((await seat(alice)).status).toBe(403);

    await control(request, "clock", { offset_ms: 11 * 60_000 });
    await control(request, "events-tick");
    const [passed] = await alice.heard("event.seat");
    expect((passed.data.event as { held_for: string }).held_for).toBe(alice.id);
    expect((await seat(vera)).status).toBe(403);
    const taken = await seat(alice);
    expect(taken.status).toBe(200);
    expect(taken.body.held_for).toBeNull();
    await control(request, "clock", { offset_ms: 0 });
  });
});

test.describe("events: series and the clock", () => {
  test("a weekly Berlin series stays at 20:00 local across both clock changes, each meeting keeping the author's offset", async ({
    request,
  }) => {
    const berlin = createService({ timeZone: "Europe/Berlin" });
    const port = await berlin.listen(0, "127.0.0.1");
    const url = `http://127.0.0.1:${port}`;
    const alice = await connectAs(request, url, seeded.alice);
    try {
      const club = await clubOf(alice);
      const year = new Date().getUTCFullYear() + 1;
      // The last Sundays of March and October: the nights the clocks change.
      const lastSunday = (month: number) => {
        const day = new Date(Date.UTC(year, month + 1, 0));
        day.setUTCDate(day.getUTCDate() - day.getUTCDay());
        return day;
      };
      for (const month of [2, 9]) {
        const sunday = lastSunday(month);
        const before = new Date(sunday.getTime() - 2 * 86_400_000);
        const offset = month === 2 ? 1 : 2;
        before.setUTCHours(20 - offset, 0, 0, 0);
        const { body: first } = await alice.call(
          "POST",
          `/api/communities/${club.id}/events`,
          draft(club.channel("Общий"), {
            starts_at: before.toISOString(),
            repeat: {
              weekdays: [4, 6],
              every_weeks: 1,
              // The editor's until is the end of the chosen day.
              until: new Date(
                before.getTime() + 9.15 * 86_400_000,
              ).toISOString(),
              tz_offset_min: offset * 60,
            },
          }),
        );
        const { body: all } = await alice.call(
          "GET",
          `/api/communities/${club.id}/events`,
        );
        const series = all.filter(
          (e: { series_id: string }) => e.series_id === first.series_id,
        );
        const local = series.map((e: { starts_at: string }) =>
          new Date(e.starts_at).toLocaleTimeString("ru-RU", {
            timeZone: "Europe/Berlin",
            hour: "2-digit",
            minute: "2-digit",
          }),
        );
        expect(local).toEqual(["20:00", "20:00", "20:00", "20:00"]);
        const offsets = series.map(
          (e: { repeat: { tz_offset_min: number } }) => e.repeat.tz_offset_min,
        );
        // The offset the author had when switching the repeat on, for their own time.
        expect(offsets).toEqual([
          offset * 60,
          offset * 60,
          offset * 60,
          offset * 60,
        ]);
      }
    } finally {
      alice.close();
      await berlin.close();
    }
  });

  test("the clock reminds, calls the seated into voice and moves the event to live", async ({
    client,
    request,
  }) => {
    const { alice, boris, vera } = await threeOf(client);
    const event = await createEvent(alice, {
      starts_at: new Date(Date.now() + 40 * 60_000).toISOString(),
      cap: 1,
    });
    for (const who of [boris, vera])
      await who.call("POST", `/api/events/${event.id}/answer`, {
        answer: "yes",
      });
    await control(request, "clock", { offset_ms: 15 * 60_000 });
    await control(request, "events-tick");
    const [remind] = await vera.heard("event.remind");
    expect(remind.data.kind).toBe("30");
    await control(request, "clock", { offset_ms: 31 * 60_000 });
    await control(request, "events-tick");
    await boris.heard("event.gather");
    await alice.heard("event.gather");
    // Vera waits for a seat: the call into voice is for the seated.
    expect(vera.events.filter((e) => e.type === "event.gather")).toEqual([]);
    await control(request, "clock", { offset_ms: 41 * 60_000 });
    await control(request, "events-tick");
    const { body } = await alice.call("GET", `/api/events/${event.id}`);
    expect(body.state).toBe("live");
    await control(request, "clock", { offset_ms: 0 });
  });
});

test("the day's reminder goes to those going; «Может быть» hears only the half-hour one", async ({
  client,
  request,
}) => {
  const { alice, boris, vera } = await threeOf(client);
  const event = await createEvent(alice, {
    starts_at: new Date(Date.now() + 26 * HOUR).toISOString(),
  });
  const answer = (who: ServiceClient, kind: string) =>
    who.call("POST", `/api/events/${event.id}/answer`, { answer: kind });
  await answer(boris, "yes");
  await answer(vera, "maybe");
  const reminders = (who: ServiceClient) =>
    who.events.filter((e) => e.type === "event.remind").map((e) => e.data.kind);
  try {
    await control(request, "clock", { offset_ms: 3 * HOUR });
    await control(request, "events-tick");
    await boris.heard("event.remind");
    expect(reminders(boris)).toEqual(["day"]);
    await control(request, "clock", { offset_ms: 26 * HOUR - 20 * 60_000 });
    await control(request, "events-tick");
    await vera.heard("event.remind");
    expect(reminders(vera)).toEqual(["30"]);
    await expect.poll(() => reminders(boris)).toEqual(["day", "30"]);
  } finally {
    await control(request, "clock", { offset_ms: 0 });
  }
});

test.describe("gathering calls", () => {
  test("a call fills up, moves those in and tells everyone it is done", async ({
    client,
  }) => {
    const { alice, boris, vera } = await threeOf(client);
    const club = await clubOf(alice);
    const channel = club.channel("Общий");
    await reportJoined(base, { userId: alice.id, channelId: channel });
    const opened = await alice.call("POST", `/api/channels/${channel}/call`, {
      total: 3,
      title: "Микс",
      event_id: null,
    });
    expect(opened.body).toMatchObject({ count: 1, need: 2, base: [alice.id] });
    const call = opened.body.id;
    expect(
      (await alice.call("POST", `/api/calls/${call}/join`, { inside: true }))
        .body,
    ).toEqual({
      detail: "Вы уже в канале",
    });
    expect((await vera.call("POST", `/api/calls/${call}/cancel`)).status).toBe(
      403,
    );
    await boris.call("POST", `/api/calls/${call}/join`, { inside: true });
    const done = await vera.call("POST", `/api/calls/${call}/join`, {
      inside: true,
    });
    expect(done.body).toMatchObject({ state: "done", need: 0 });
    const [move] = await vera.heard("voice.move");
    expect(move.data).toMatchObject({ channel_id: channel, reason: "gather" });
    await expect
      .poll(
        () =>
          alice.events.filter(
            (e) =>
              e.type === "call.updated" &&
              (e.data.call as { state: string }).state === "done",
          ).length,
      )
      .toBe(1);
  });

  test("the organiser's cancel ends a call as cancelled, told apart from one that ran out", async ({
    client,
    request,
  }) => {
    const { alice, boris } = await threeOf(client);
    const club = await clubOf(alice);
    const start = () =>
      alice.call("POST", `/api/channels/${club.channel("Общий")}/call`, {
        total: 3,
        title: "Микс",
        event_id: null,
      });
    const { body: first } = await start();
    const cancelled = await alice.call("POST", `/api/calls/${first.id}/cancel`);
    expect(cancelled.body.state).toBe("cancelled");
    const states = () =>
      boris.events
        .filter((e) => e.type === "call.updated")
        .map((e) => e.data.call as { id: string; state: string });
    await expect
      .poll(
        () =>
          states()
            .filter((c) => c.id === first.id)
            .at(-1)?.state,
      )
      .toBe("cancelled");
    const { body: second } = await start();
    try {
      await control(request, "clock", { offset_ms: 16 * 60_000 });
      await control(request, "events-tick");
      await expect
        .poll(
          () =>
            states()
              .filter((c) => c.id === second.id)
              .at(-1)?.state,
        )
        .toBe("expired");
    } finally {
      await control(request, "clock", { offset_ms: 0 });
    }
  });

  test("a call's total may not pass the channel's limit", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const club = await clubOf(alice);
    const answer = await alice.call(
      "POST",
      `/api/channels/${club.channel("На двоих")}/call`,
      { total: 3, title: "", event_id: null },
    );
    expect(answer).toEqual({
      status: 422,
      body: { detail: "Сколько всего нужно в канале: не больше 2" },
    });
  });
});
