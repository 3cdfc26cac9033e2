import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { moveServiceClock, resetServiceClock } from "./serviceClock";
import { connectAs } from "./socketClient";
import { createEvent } from "./eventFixtures";
import { closePersonContexts, signedIn } from "./workspacePage";

// An event that meets in a party channel, on the page users load: the channel appears when
// the gathering starts, both go in from the prompt, and at the start the organiser's page
// asks everyone there whether they are ready.

const [A] = serviceUrls;
test.use({ timezoneId: "Europe/Berlin" });
test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(async ({ request }) => {
  await resetServiceClock(request);
  await closePersonContexts();
});

test("a party event gets its channel at the gathering, both go in, and its start runs the ready check", async ({
  browser,
  request,
}) => {
  test.setTimeout(120_000);
  const alice = await connectAs(request, A, seeded.alice);
  const boris = await connectAs(request, A, seeded.boris);
  const name = "Пати <b>на вечер</b>";
  const event = await createEvent(alice, {
    name,
    starts_at: new Date(Date.now() + 40 * 60_000).toISOString(),
    channel_id: null,
    party: true,
    ready: true,
    gather_min: 10,
  });
  expect(event.party_channel_id).toBeNull();
  await boris.call("POST", `/api/events/${event.id}/answer`, {
    answer: "yes",
  });
  const alicePage = await signedIn(browser, seeded.alice);
  const borisPage = await signedIn(browser, seeded.boris);
  for (const page of [alicePage, borisPage])
    await expect(page.locator(".ev-next-row")).toContainText(name);

  // The gathering: the channel is made, told with the event, and both are called into it.
  await moveServiceClock(request, 31);
  const { body: gathered } = await alice.call("GET", `/api/events/${event.id}`);
  expect(gathered.party_channel_id).toEqual(expect.any(String));
  const [call] = await boris.heard("event.gather");
  expect(call.data.channel_id).toBe(gathered.party_channel_id);
  for (const page of [alicePage, borisPage]) {
    const prompt = page.getByRole("alertdialog", {
      name: `${name} начинается`,
    });
    await prompt.getByRole("button", { name: "Войти" }).click();
    await expect(
      page.getByRole("region", { name: `Голосовой канал «${name}»` }),
    ).toBeVisible({ timeout: 20_000 });
  }
  await expect(alicePage.locator(".tile", { hasText: "Борис" })).toBeVisible({
    timeout: 20_000,
  });

  // The start: Alice's page asks everyone in the party channel.
  await moveServiceClock(request, 41);
  await expect(
    alicePage.locator(".ready-strip", { hasText: "Проверка готовности" }),
  ).toContainText("Запустили вы", { timeout: 15_000 });
  await expect(
    borisPage.getByRole("region", { name: "Проверка готовности" }),
  ).toContainText("Алиса проверяет готовность");
  await alicePage.screenshot({
    path: test.info().outputPath("party-ready-check.png"),
  });
  alice.close();
  boris.close();
});
