import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { createEvent } from "./eventFixtures";
import { closePersonContexts, signedIn } from "./workspacePage";

// What the organiser is told on the page users load: a created event's day and time with a
// way to open it, a saved edit (and whether the time moved), a cancel that reached those who
// answered, and a cancel that failed, told as an error and not as text inside the dialog.

const [A] = serviceUrls;
test.use({ timezoneId: "Europe/Berlin" });
test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(closePersonContexts);

const toast = (page: Page, text: string) =>
  page.locator(".toast", { hasText: text });

test("Alice is told when her event is created, saved, moved and cancelled, and when a cancel fails", async ({
  browser,
  request,
}) => {
  const page = await signedIn(browser, seeded.alice);
  await page.getByRole("button", { name: "Расписание сообщества" }).click();
  await page
    .locator(".ev-sched")
    .getByRole("button", { name: "Создать", exact: true })
    .click();
  const editor = page.getByRole("dialog", { name: "Новое мероприятие" });
  await editor.getByLabel("Название").fill("Разбор демок");
  await editor.getByRole("button", { name: "Завтра", exact: true }).click();
  await editor.getByRole("combobox", { name: "Время" }).fill("20:00");
  await editor.getByRole("button", { name: "Создать" }).click();
  await expect(editor).toHaveCount(0);

  const created = toast(page, "Разбор демок завтра в 20:00");
  await expect(created).toContainText("Карточка в #общий-чат");
  // A toast under the pointer stays.
  await created.hover();
  await page.screenshot({ path: test.info().outputPath("created-toast.png") });
  await created.getByRole("button", { name: "Открыть" }).click();
  const panel = page.getByRole("complementary", { name: "Разбор демок" });
  await expect(panel).toBeVisible();

  // A change without a new time, then a new time.
  await panel.getByRole("button", { name: "Изменить" }).click();
  let edit = page.getByRole("dialog", { name: "Изменить мероприятие" });
  await edit.getByLabel("Название").fill("Разбор демок и тактики");
  await edit.getByRole("button", { name: "Сохранить" }).click();
  await expect(toast(page, "Сохранили")).toContainText(
    "Отметившиеся увидят изменения на карточке",
  );
  await page
    .locator(".ev-row", { hasText: "Разбор демок и тактики" })
    .getByRole("button", { name: /Разбор демок и тактики/ })
    .click();
  await panel.getByRole("button", { name: "Изменить" }).click();
  edit = page.getByRole("dialog", { name: "Изменить мероприятие" });
  await edit.getByRole("combobox", { name: "Время" }).fill("21:15");
  await edit.getByRole("button", { name: "Сохранить" }).click();
  await expect(
    toast(page, "Время 21:15: отметившимся написали, «Может быть» сброшены"),
  ).toContainText("Сохранили");

  // Cancelled by another manager while Alice's dialog is open: the failure is a toast.
  const renamed = page.getByRole("complementary", {
    name: "Разбор демок и тактики",
  });
  await page
    .locator(".ev-row", { hasText: "Разбор демок и тактики" })
    .getByRole("button", { name: /Разбор демок и тактики/ })
    .click();
  await renamed.getByRole("button", { name: "Отменить" }).click();
  const confirm = page.getByRole("dialog", {
    name: "Отменить «Разбор демок и тактики»?",
  });
  await expect(confirm).toBeVisible();
  const eventId = await page
    .locator(".ev-row", { hasText: "Разбор демок и тактики" })
    .getAttribute("data-evr");
  const boris = await connectAs(request, A, seeded.boris);
  const gone = await boris.call("POST", `/api/events/${eventId}/cancel`, {
    reason: "",
    scope: "one",
  });
  expect(gone.status).toBe(200);
  boris.close();
  await confirm.getByRole("button", { name: "Да, отменить" }).click();
  await expect(toast(page, "Мероприятие отменили")).toBeVisible();
  await expect(confirm.getByRole("alert")).toHaveCount(0);
  await confirm.getByRole("button", { name: "Оставить" }).click();

  // A cancel that goes through.
  const next = await connectAs(request, A, seeded.alice);
  const another = await createEvent(next, {
    name: "Тренировка основы",
    starts_at: new Date(Date.now() + 5 * 3_600_000).toISOString(),
  });
  next.close();
  await page
    .locator(`.ev-row[data-evr="${another.id}"]`)
    .getByRole("button", { name: /Тренировка основы/ })
    .click();
  await page
    .getByRole("complementary", { name: "Тренировка основы" })
    .getByRole("button", { name: "Отменить" })
    .click();
  await page
    .getByRole("dialog", { name: "Отменить «Тренировка основы»?" })
    .getByRole("button", { name: "Да, отменить" })
    .click();
  await expect(toast(page, "Ответившим пришло уведомление")).toContainText(
    "Тренировка основы отменили",
  );
  await page.screenshot({ path: test.info().outputPath("cancel-toast.png") });
});
