import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { clubOf, createEvent } from "./eventFixtures";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// Events on the page users load, in Berlin's time: a freed seat offered to the first in line,
// and a gathering call that fills up.

const [A] = serviceUrls;
test.use({ timezoneId: "Europe/Berlin" });

test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(closePersonContexts);

const berlinTime = (iso: string) =>
  new Date(iso).toLocaleTimeString("ru-RU", {
    timeZone: "Europe/Berlin",
    hour: "2-digit",
    minute: "2-digit",
  });

test("Vera frees a seat: waiting Boris is offered it and takes it", async ({
  browser,
  request,
}) => {
  const alice = await connectAs(request, A, seeded.alice);
  const vera = await connectAs(request, A, seeded.vera);
  const boris = await signedIn(browser, seeded.boris);
  await expect(voiceCard(boris, "Общий")).toBeVisible();
  const event = await createEvent(alice, { cap: 1 });
  await vera.call("POST", `/api/events/${event.id}/answer`, { answer: "yes" });
  const borisAnswer = await (
    await connectAs(request, A, seeded.boris)
  ).call("POST", `/api/events/${event.id}/answer`, { answer: "yes" });
  expect(borisAnswer.body.answers).toHaveLength(2);

  await vera.call("POST", `/api/events/${event.id}/answer`, { answer: "no" });
  const offer = boris.locator(".toast", {
    hasText: `Освободилось место на Тренировка в ${berlinTime(event.starts_at)}`,
  });
  await expect(offer).toContainText("Держим его за вами до");
  await boris.screenshot({ path: "test-results/event-seat-offer.png" });
  await offer.getByRole("button", { name: "Иду" }).click();
  await expect(
    boris.locator(".toast", { hasText: "Место ваше" }),
  ).toContainText("Тренировка, 1 из 1");
  const { body: after } = await alice.call("GET", `/api/events/${event.id}`);
  expect(after.held_for).toBeNull();
  alice.close();
  vera.close();
});

test("a gathering call fills up and both the organiser and the joiner hear it is done", async ({
  browser,
  request,
}) => {
  const alicePage = await signedIn(browser, seeded.alice);
  const borisPage = await signedIn(browser, seeded.boris);
  for (const page of [alicePage, borisPage])
    await expect(voiceCard(page, "Общий")).toBeVisible();
  const vera = await connectAs(request, A, seeded.vera);
  // Alice announces it from the channel's menu.
  await voiceCard(alicePage, "Общий").click({ button: "right" });
  await alicePage.getByRole("menuitem", { name: "Объявить сбор…" }).click();
  const dialog = alicePage.getByRole("dialog", { name: "Сбор в «Общий»" });
  await dialog.getByLabel("Что собираем").fill("Микс");
  await dialog.getByLabel("Сколько всего нужно в канале").fill("2");
  await dialog.getByRole("button", { name: "Объявить" }).click();
  await expect(dialog).toHaveCount(0);
  const club = await clubOf(vera);
  const {
    body: [call],
  } = await vera.call("GET", `/api/communities/${club.id}/calls`);

  const card = borisPage.getByRole("group", { name: "Сбор: Микс" });
  await expect(card).toContainText("Собирает Алиса · «Общий»");
  await expect(card).toContainText("0 из 2");
  await expect(
    borisPage.locator(".toast", { hasText: "Нужно ещё 2 в «Общий»" }),
  ).toBeVisible();
  await expect(
    alicePage.getByRole("group", { name: "Сбор: Микс" }),
  ).toContainText("Вы собираете");
  // The organiser is not announced their own call.
  await expect(
    alicePage.locator(".toast", { hasText: "Нужно ещё" }),
  ).toHaveCount(0);
  await borisPage.screenshot({ path: "test-results/event-call-card.png" });

  await card.getByRole("button", { name: "В деле" }).click();
  await expect(
    card.getByRole("button", { name: "В деле, передумать" }),
  ).toHaveAttribute("aria-pressed", "true");
  await vera.call("POST", `/api/calls/${call.id}/join`, { inside: true });

  await expect(
    alicePage.locator(".toast", { hasText: "Микс: набрали" }),
  ).toContainText("2 из 2, все «в деле» идут в «Общий»");
  await expect(
    borisPage.locator(".toast", { hasText: "Микс: набрали" }),
  ).toContainText("Переходим в «Общий»");
  await expect(card).toHaveCount(0);
  vera.close();
});

test("the half-hour reminder and the call into voice reach Boris, who goes in from the strip", async ({
  browser,
  request,
}) => {
  test.setTimeout(90_000);
  const tick = async (offsetMinutes: number) => {
    const clock = await request.post(`${A}/__control/clock`, {
      data: { offset_ms: offsetMinutes * 60_000 },
    });
    expect(clock.status()).toBe(204);
    expect((await request.post(`${A}/__control/events-tick`)).status()).toBe(
      204,
    );
  };
  const alice = await connectAs(request, A, seeded.alice);
  const borisApi = await connectAs(request, A, seeded.boris);
  const boris = await signedIn(browser, seeded.boris);
  const startsAt = new Date(Date.now() + 40 * 60_000).toISOString();
  const event = await createEvent(alice, {
    kind: "mix",
    name: "Микс вечером",
    starts_at: startsAt,
    duration_min: 0,
  });
  await borisApi.call("POST", `/api/events/${event.id}/answer`, {
    answer: "yes",
  });

  // The page has its community (and its socket) before the service's clock moves.
  await expect(voiceCard(boris, "Общий")).toBeVisible();
  await tick(15);
  const reminder = boris.locator(".toast", {
    hasText: `Микс вечером в ${berlinTime(startsAt)}`,
  });
  // The page counts from its own clock; the service's runs 15 minutes ahead.
  await expect(reminder).toContainText(/Через \d+ мин, «Общий»/);
  await expect(reminder.getByRole("button", { name: "Открыть" })).toBeVisible();

  await tick(31);
  const strip = boris.locator(".strip", { hasText: "Микс вечером идёт" });
  await expect(strip).toContainText("в «Общий» 0 из 1");
  await boris.screenshot({ path: "test-results/event-gather-strip.png" });
  await strip.getByRole("button", { name: "Войти" }).click();
  await expect(
    boris.getByRole("region", { name: "Голосовой канал «Общий»" }),
  ).toBeVisible();
  await expect(strip).toHaveCount(0);
  // The room shows today's event of its channel (unless the start fell on the next day).
  const sameDay =
    new Date().toLocaleDateString("ru-RU", { timeZone: "Europe/Berlin" }) ===
    new Date(startsAt).toLocaleDateString("ru-RU", {
      timeZone: "Europe/Berlin",
    });
  if (sameDay)
    await expect(boris.locator(".ev-room-line")).toHaveText(
      `Микс вечером в ${berlinTime(startsAt)}· идёт 1`,
    );
  await request.post(`${A}/__control/clock`, { data: { offset_ms: 0 } });
  alice.close();
  borisApi.close();
});
