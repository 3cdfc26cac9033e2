import { expect } from "@playwright/test";
import { seeded } from "./serviceControl";
import { serviceTest as test } from "./serviceTest";
import { createEvent } from "./eventFixtures";

// The actions of an event's details panel as the development service runs them: reminding
// those who have not answered, starting early, and saying one will be late. Each is refused
// with the service's reason when it does not fit.

const remindsOf = (events: { type: string; data: any }[], id: string) =>
  events.filter((e) => e.type === "event.remind" && e.data.event.id === id);

test("a reminder reaches only the invited who have not answered, and only the organiser's side may send it", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const event = await createEvent(alice, {
    invite: { all: false, roles: [], users: [boris.id, vera.id] },
  });
  const nudge = `/api/events/${event.id}/nudge`;
  await boris.call("POST", `/api/events/${event.id}/answer`, {
    answer: "maybe",
  });

  expect(await vera.call("POST", nudge)).toEqual({
    status: 403,
    body: { detail: "Менять мероприятие может организатор" },
  });
  expect((await alice.call("POST", nudge)).status).toBe(204);
  const [remind] = await vera.heard("event.remind");
  expect(remind.data).toMatchObject({
    kind: "nudge",
    event: { id: event.id },
  });
  expect(remindsOf(boris.events, event.id)).toEqual([]);
  expect(remindsOf(alice.events, event.id)).toEqual([]);

  await vera.call("POST", `/api/events/${event.id}/answer`, { answer: "no" });
  expect(await alice.call("POST", nudge)).toEqual({
    status: 409,
    body: { detail: "Все позванные уже ответили" },
  });
});

test("starting early makes the event live for everyone once; being late needs a «yes» and whole minutes", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const event = await createEvent(alice);
  const start = `/api/events/${event.id}/start`;
  const late = `/api/events/${event.id}/late`;

  expect((await vera.call("POST", start)).status).toBe(403);
  expect(await vera.call("POST", late, { minutes: 10 })).toEqual({
    status: 409,
    body: { detail: "Сначала ответьте «Иду»" },
  });
  await vera.call("POST", `/api/events/${event.id}/answer`, { answer: "yes" });
  for (const minutes of ["десять", 2.5, 241])
    expect(await vera.call("POST", late, { minutes })).toEqual({
      status: 422,
      body: { detail: "Опоздание: целое число от 0 до 240" },
    });
  const marked = await vera.call("POST", late, { minutes: 10 });
  expect(
    marked.body.answers.find((a: { user_id: string }) => a.user_id === vera.id),
  ).toMatchObject({ answer: "yes", late_min: 10 });

  const started = await alice.call("POST", start);
  expect(started.body.state).toBe("live");
  await expect
    .poll(() =>
      (vera.events as { type: string; data: any }[]).some(
        (e) =>
          e.type === "event.updated" &&
          e.data.event.id === event.id &&
          e.data.event.state === "live",
      ),
    )
    .toBe(true);
  expect(await alice.call("POST", start)).toEqual({
    status: 409,
    body: { detail: "Мероприятие уже идёт" },
  });
});
