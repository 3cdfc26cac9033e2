import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { createEvent } from "./eventFixtures";
import { closePersonContexts, signedIn } from "./workspacePage";

// The details panel's actions and the user's own events on the page users load: Vera finds
// her event on the home side and says she will be late; Alice reminds those who have not
// answered, starts the event early and calls Boris into its channel.

const [A] = serviceUrls;
test.use({ timezoneId: "Europe/Berlin" });
test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(closePersonContexts);

test("Vera's event waits on her home side and she will be late; Alice reminds the silent, starts early and calls Boris", async ({
  browser,
  request,
}) => {
  const alice = await connectAs(request, A, seeded.alice);
  const boris = await connectAs(request, A, seeded.boris);
  const event = await createEvent(alice, { name: "Вечерний <i>микс</i>" });
  await createEvent(alice, { name: "Не моё" });
  const veraPage = await signedIn(browser, seeded.vera);
  const alicePage = await signedIn(browser, seeded.alice);

  // Vera answers on the schedule, then finds only that event on her home side.
  await veraPage.getByRole("button", { name: "Расписание сообщества" }).click();
  await veraPage
    .locator(".ev-row", { hasText: "Вечерний <i>микс</i>" })
    .getByRole("button", { name: "Иду", exact: true })
    .click();
  await veraPage
    .getByRole("button", { name: /^Друзья и личные сообщения/ })
    .click();
  await veraPage.getByRole("button", { name: "Мероприятия" }).click();
  const mine = veraPage.getByRole("region", { name: "Мои мероприятия" });
  const row = mine.locator(".ev-row--home");
  await expect(row).toHaveCount(1);
  await expect(row).toContainText("Клуб pelk · Общий");
  await expect(row).toContainText("Вечерний <i>микс</i>");
  await veraPage.screenshot({ path: "test-results/event-my-events.png" });

  await row.getByRole("button", { name: /Вечерний/ }).click();
  const veraPanel = veraPage.getByRole("complementary", {
    name: "Вечерний <i>микс</i>",
  });
  await veraPanel.getByRole("button", { name: "Опоздаю на 10 мин" }).click();
  await expect(
    veraPage.locator(".toast", {
      hasText: "Организатор увидит, что вы опоздаете",
    }),
  ).toBeVisible();
  await expect(veraPanel.getByRole("region", { name: "Идут" })).toContainText(
    "Вера (вы)опоздает на 10 мин",
  );
  await expect(
    veraPanel.getByRole("button", { name: "Опоздаю на 10 мин" }),
  ).toHaveCount(0);
  // Not hers to manage: no silent list, no tools.
  await expect(
    veraPanel.getByRole("region", { name: "Не ответили" }),
  ).toHaveCount(0);
  await expect(
    veraPanel.getByRole("button", { name: "Начать сейчас" }),
  ).toHaveCount(0);

  // Alice sees who has not answered and reminds them.
  await alicePage
    .getByRole("button", { name: "Расписание сообщества" })
    .click();
  await alicePage
    .locator(".ev-row", { hasText: "Вечерний <i>микс</i>" })
    .getByRole("button", { name: /Вечерний/ })
    .click();
  const panel = alicePage.getByRole("complementary", {
    name: "Вечерний <i>микс</i>",
  });
  const silent = panel.getByRole("region", { name: "Не ответили" });
  await expect(silent).toContainText("Борис");
  await expect(silent).not.toContainText("Вера");
  await panel.getByRole("button", { name: "Напомнить не ответившим" }).click();
  await expect(
    alicePage.locator(".toast", { hasText: "Им пришло напоминание" }),
  ).toBeVisible();
  const [remind] = await boris.heard("event.remind");
  expect(remind.data).toMatchObject({ kind: "nudge", event: { id: event.id } });

  // Started early it is under way: the tools shrink to cancelling, and Boris can be called.
  await panel.getByRole("button", { name: "Начать сейчас" }).click();
  await expect(panel.locator(".ev-tag.is-live")).toHaveText("Идёт");
  await expect(panel.getByRole("button", { name: "Изменить" })).toHaveCount(0);
  await expect(veraPanel.locator(".ev-tag.is-live")).toHaveText("Идёт");
  const borisRow = silent.locator(".ev-person", { hasText: "Борис" });
  await borisRow.getByRole("button", { name: "Позвать" }).click();
  await expect(borisRow.locator(".ev-called")).toHaveText("Позвали");
  await expect(
    alicePage.locator(".toast", { hasText: "Борис получил зов в «Общий»" }),
  ).toBeVisible();
  await boris.heard("party.invite");
  await alicePage.screenshot({ path: "test-results/event-details-live.png" });
  alice.close();
  boris.close();
});
