import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { createEvent } from "./eventFixtures";
import { closePersonContexts, signedIn } from "./workspacePage";

// The event editor on the page users load: Alice sees that tomorrow at 20:00 she is busy,
// moves the time from the list, calls only Vera, makes it weekly on two days until a picked
// day, and creates it; from a chat channel she asks when instead.

const [A] = serviceUrls;
test.use({ timezoneId: "Europe/Berlin" });
test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(closePersonContexts);

const MONDAY_FIRST = ["пн", "вт", "ср", "чт", "пт", "сб", "вс"];

test("Alice plans a weekly event for Vera around her own, from the pickers, and can ask the chat when instead", async ({
  browser,
  request,
}) => {
  const alice = await connectAs(request, A, seeded.alice);
  const vera = await connectAs(request, A, seeded.vera);
  const page = await signedIn(browser, seeded.alice);
  const tomorrowAt20 = await page.evaluate(() => {
    const d = new Date();
    d.setDate(d.getDate() + 1);
    d.setHours(20, 0, 0, 0);
    return d.toISOString();
  });
  const busy = await createEvent(alice, {
    name: "Тренировка основы",
    starts_at: tomorrowAt20,
    duration_min: 60,
  });
  await alice.call("POST", `/api/events/${busy.id}/answer`, { answer: "yes" });
  await page.reload();

  await page.getByRole("button", { name: "Расписание сообщества" }).click();
  await page
    .locator(".ev-sched")
    .getByRole("button", { name: "Создать", exact: true })
    .click();
  const editor = page.getByRole("dialog", { name: "Новое мероприятие" });
  await editor.getByLabel("Название").fill("Миксы по вечерам");
  await editor.getByRole("button", { name: "Завтра", exact: true }).click();
  await editor.getByRole("combobox", { name: "Время" }).fill("20:00");
  const clash = editor.locator(".ev-clash");
  await expect(clash).toHaveText(
    "У вас в это время «Тренировка основы», 20:00–21:00",
  );

  // The month grid opens on the chosen day and Escape closes only the grid.
  await editor.getByRole("button", { name: /^Дата: Завтра/ }).click();
  const grid = page.getByRole("dialog", { name: "Выбор даты" });
  await expect(grid.locator(".ev-dp-day.is-on")).toBeFocused();
  await page.keyboard.press("Escape");
  await expect(grid).toHaveCount(0);
  await expect(editor).toBeVisible();

  // A later quarter hour from the list: the clash is gone.
  const time = editor.getByRole("combobox", { name: "Время" });
  await time.click();
  await expect(page.getByRole("listbox", { name: "Время" })).toBeVisible();
  await page.getByRole("option", { name: "21:15" }).click();
  await expect(time).toHaveValue("21:15");
  await expect(clash).toHaveCount(0);

  // Only Vera is called.
  await editor.getByRole("button", { name: "Убрать: Всё сообщество" }).click();
  await expect(editor.locator(".ev-who")).toContainText(
    "Никого не зовём. Выберите роль или людей",
  );
  await editor.getByRole("combobox", { name: "Роль или ник" }).fill("вер");
  await page.getByRole("option", { name: /^Вера/ }).click();
  await expect(editor.locator(".ev-chip", { hasText: "Вера" })).toBeVisible();
  await expect(editor.locator(".ev-who")).toContainText("Позовём 1 человека");

  // Weekly on the start's day and one more, until a day picked in the grid.
  await editor.getByRole("button", { name: /^Ещё/ }).click();
  await editor.getByRole("radio", { name: "Каждую неделю" }).click();
  const days = editor.getByRole("group", { name: "Дни недели" });
  await expect(days.locator('[aria-pressed="true"]')).toHaveCount(1);
  const other = days.locator('[aria-pressed="false"]').first();
  const otherDay = await other.textContent();
  await other.click();
  await expect(days.locator('[aria-pressed="true"]')).toHaveCount(2);
  await expect(editor.locator(".ev-repeat .hint")).toContainText("Ближайшие: ");
  await editor.getByRole("button", { name: "До даты" }).click();
  const until = page.getByRole("dialog", { name: "До какого дня повторять" });
  await until.getByRole("button", { name: "Следующий месяц" }).click();
  await until.locator(".ev-dp-day:not(:disabled)").nth(14).click();
  await expect(until).toHaveCount(0);
  await expect(
    editor.getByRole("group", { name: "До какого дня" }),
  ).toContainText(/До \d+ [а-я]+/);
  await expect(editor.getByRole("button", { name: /^Ещё/ })).toContainText(
    `по `,
  );
  await page.screenshot({ path: "test-results/event-editor-pickers.png" });
  await editor.getByRole("button", { name: "Создать" }).click();
  await expect(editor).toHaveCount(0);

  const made = await vera.heard("event.updated");
  const event = made
    .map((e) => (e.data as { event: any }).event)
    .find((e) => e.name === "Миксы по вечерам");
  expect(event.invite).toEqual({ all: false, roles: [], users: [vera.id] });
  expect(event.repeat.weekdays).toHaveLength(2);
  expect(event.repeat.weekdays).toContain(MONDAY_FIRST.indexOf(otherDay!));
  expect(event.repeat.until).not.toBeNull();

  // From a chat channel, not knowing when opens a time poll there.
  await page.getByRole("button", { name: "общий-чат" }).click();
  await page.getByRole("button", { name: "Опрос или мероприятие" }).click();
  await page.getByRole("menuitem", { name: "Мероприятие" }).click();
  await page
    .getByRole("dialog", { name: "Новое мероприятие" })
    .getByRole("button", { name: "Не знаю когда, спросить в чате" })
    .click();
  const poll = page.getByRole("dialog", { name: "Опрос в #общий-чат" });
  await expect(
    poll.getByRole("radio", { name: "Варианты времени" }),
  ).toBeChecked();
  alice.close();
  vera.close();
});
