import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { moveServiceClock, resetServiceClock } from "./serviceClock";
import { connectAs } from "./socketClient";
import { createEvent } from "./eventFixtures";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// The prompt that an event begins, on the page users load: Boris lets the page join by
// itself and is taken into the channel when the countdown ends; Vera is asked and says no.

const [A] = serviceUrls;
test.use({ timezoneId: "Europe/Berlin" });
test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(async ({ request }) => {
  await resetServiceClock(request);
  await closePersonContexts();
});

test("at the call into voice Boris is taken in after the countdown, and Vera, asked, says she cannot come", async ({
  browser,
  request,
}) => {
  test.setTimeout(90_000);
  const alice = await connectAs(request, A, seeded.alice);
  const event = await createEvent(alice, {
    name: "Микс <b>вечером</b>",
    starts_at: new Date(Date.now() + 40 * 60_000).toISOString(),
    gather_min: 10,
  });
  const boris = await signedIn(browser, seeded.boris);
  await boris.evaluate(() =>
    localStorage.setItem(
      "pelk:event-prefs",
      JSON.stringify({ autojoin: true, offered: true }),
    ),
  );
  await boris.reload();
  const vera = await signedIn(browser, seeded.vera);
  for (const [page, going] of [
    [boris, "идёт 1"],
    [vera, "идут 2"],
  ] as const) {
    await page.getByRole("button", { name: "Расписание сообщества" }).click();
    await page
      .locator(".ev-row", { hasText: "Микс <b>вечером</b>" })
      .getByRole("button", { name: "Иду", exact: true })
      .click();
    await expect(
      page.locator(".ev-row", { hasText: "Микс <b>вечером</b>" }),
    ).toContainText(going);
  }
  await expect(voiceCard(vera, "Общий")).toBeVisible();

  await moveServiceClock(request, 31);
  const asked = vera.getByRole("alertdialog", {
    name: "Микс <b>вечером</b> начинается",
  });
  await expect(asked).toContainText("В канале уже 0 из 2", { timeout: 15_000 });
  await expect(asked.getByRole("button", { name: "Войти" })).toBeFocused();
  const counting = boris.getByRole("alertdialog", {
    name: "Микс <b>вечером</b> начинается",
  });
  await expect(counting.getByRole("timer")).toContainText(
    "Заходим в «Общий» через",
  );
  await boris.screenshot({ path: "test-results/event-gather-prompt.png" });

  await asked.getByRole("button", { name: "Не смогу" }).click();
  await expect(asked).toHaveCount(0);
  // Only Vera could have said no.
  await expect
    .poll(async () =>
      (await alice.call("GET", `/api/events/${event.id}`)).body.answers.some(
        (a: { answer: string }) => a.answer === "no",
      ),
    )
    .toBe(true);

  // Nobody presses anything on Boris's page: the countdown takes him in.
  await expect(
    boris.getByRole("region", { name: "Голосовой канал «Общий»" }),
  ).toBeVisible({ timeout: 20_000 });
  await expect(counting).toHaveCount(0);
  alice.close();
});
