import { expect, test, type Page } from "@playwright/test";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, signedIn } from "./workspacePage";

// Events and polls on the page users load: Alice plans an event with one seat in the editor,
// the others answer it on its chat card; a poll counts each person's single answer.

test.use({ timezoneId: "Europe/Berlin" });
test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(closePersonContexts);

const card = (page: Page, name: string) =>
  page.locator(".ev-card", { has: page.getByRole("button", { name }) });

test("an event made in the editor shows in the schedule, its chat card seats one and keeps the next waiting, and its organiser renames and cancels it", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);
  const boris = await signedIn(browser, seeded.boris);

  await alice.getByRole("button", { name: "Расписание сообщества" }).click();
  const schedule = alice.locator(".ev-sched");
  await expect(
    schedule.getByRole("heading", { name: "Расписание" }),
  ).toBeVisible();
  await schedule.getByRole("button", { name: "Создать", exact: true }).click();
  const editor = alice.getByRole("dialog", { name: "Новое мероприятие" });
  // Nothing named yet: the editor refuses and says why.
  await editor.getByRole("button", { name: "Создать" }).click();
  await expect(editor.getByRole("alert")).toHaveText("Нужно название");
  await expect(editor.getByLabel("Название")).toBeFocused();
  await editor.getByLabel("Название").fill("Вечерняя <b>тренировка</b>");
  await editor.getByRole("button", { name: "Ещё" }).click();
  await editor.getByRole("radio", { name: "Число" }).click();
  await editor.getByLabel("Число мест").fill("900");
  await editor.getByLabel("Число мест").blur();
  await expect(editor.getByLabel("Число мест")).toHaveValue("500");
  await editor.getByLabel("Число мест").fill("1");
  await editor.getByLabel("Число мест").blur();
  await alice.screenshot({ path: "test-results/event-editor.png" });
  await editor.getByRole("button", { name: "Создать" }).click();
  await expect(editor).toBeHidden();

  const row = schedule.locator(".ev-row", {
    hasText: "Вечерняя <b>тренировка</b>",
  });
  await expect(row).toContainText("0 из 1");
  await alice.screenshot({ path: "test-results/event-schedule.png" });

  const name = "Вечерняя <b>тренировка</b>";
  const veraCard = card(vera, name);
  await expect(veraCard).toContainText("1 место свободно");
  await veraCard.getByRole("button", { name: "Иду", exact: true }).click();
  await expect(
    veraCard.getByRole("button", { name: "Иду", exact: true }),
  ).toHaveAttribute("aria-pressed", "true");
  await expect(row).toContainText("1 из 1");

  const borisCard = card(boris, name);
  await expect(borisCard).toContainText("Мест нет, дальше запас");
  await expect(borisCard.locator(".ev-bar")).toHaveClass(/is-full/);
  await borisCard.getByRole("button", { name: "В запас", exact: true }).click();
  await expect(borisCard.locator(".ev-res")).toHaveText("В запасе, 1-й");
  await boris.screenshot({ path: "test-results/event-card.png" });

  await row
    .getByRole("button", { name: new RegExp(name.replace(/[<>/]/g, ".")) })
    .click();
  const details = alice.getByRole("complementary", { name });
  await expect(
    details.locator(".ev-people", { hasText: "Идут" }),
  ).toContainText("Вера");
  await expect(
    details.locator(".ev-people", { hasText: "В запасе" }),
  ).toContainText("Борис");
  await alice.screenshot({ path: "test-results/event-details.png" });

  // The organiser renames it, then calls it off with a reason.
  await details.getByRole("button", { name: "Изменить" }).click();
  const edit = alice.getByRole("dialog", { name: "Изменить мероприятие" });
  await edit.getByLabel("Название").fill("Тренировка перенесена");
  await edit.getByRole("button", { name: "Сохранить" }).click();
  await expect(edit).toBeHidden();
  // The confirmation sits over the panel's lower buttons: Alice puts it away.
  await alice
    .locator(".toast", { hasText: "Сохранили" })
    .getByRole("button", { name: "Скрыть уведомление" })
    .click();
  const renamed = card(vera, "Тренировка перенесена");
  await expect(renamed).toBeVisible();
  await schedule
    .locator(".ev-row", { hasText: "Тренировка перенесена" })
    .getByRole("button", { name: /Тренировка перенесена/ })
    .click();
  await alice
    .getByRole("complementary", { name: "Тренировка перенесена" })
    .getByRole("button", { name: "Отменить" })
    .click();
  const cancel = alice.getByRole("dialog", {
    name: "Отменить «Тренировка перенесена»?",
  });
  await cancel.getByLabel("Причина, если хотите").fill("LAN");
  await cancel.getByRole("button", { name: "Да, отменить" }).click();
  await expect(renamed).toHaveClass(/is-off/);
  await expect(renamed).toContainText("Причина: LAN");
});

test("a single-answer poll moves Vera's vote and shows the new count to its author", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);

  await alice.getByRole("button", { name: "Опрос или мероприятие" }).click();
  await alice.getByRole("menuitem", { name: "Опрос", exact: true }).click();
  const dialog = alice.getByRole("dialog", { name: /^Опрос в #/ });
  await dialog.getByLabel("Вопрос").fill("Какую карту?");
  await dialog.getByLabel("Вариант 1").fill("Dust");
  await dialog.getByLabel("Вариант 2").fill("<img src=x onerror=alert(1)>");
  await dialog.getByRole("button", { name: "Опубликовать" }).click();
  await expect(dialog).toBeHidden();

  const poll = (page: Page) =>
    page.locator(".ev-poll", { hasText: "Какую карту?" });
  const option = (page: Page, text: string) =>
    poll(page).locator(".ev-pl-o", { hasText: text });
  // Results stay hidden until one answers.
  await expect(poll(vera)).toBeVisible();
  await expect(poll(vera).locator(".ev-pl-pct")).toHaveCount(0);
  await option(vera, "Dust").click();
  await expect(option(vera, "Dust")).toHaveAttribute("aria-pressed", "true");
  await expect(option(alice, "Dust")).toContainText("100%");

  const other = "<img src=x onerror=alert(1)>";
  await option(vera, other).click();
  await expect(option(vera, other)).toHaveAttribute("aria-pressed", "true");
  await expect(option(vera, "Dust")).toHaveAttribute("aria-pressed", "false");
  await expect(option(alice, other)).toContainText("100%");
  await expect(option(alice, "Dust")).toContainText("0%");
  await expect(poll(alice)).toContainText("ответил 1");
  await vera.screenshot({ path: "test-results/poll-card.png" });

  await poll(alice).getByRole("button", { name: "Закрыть опрос" }).click();
  await expect(poll(vera)).toContainText("Опрос закрыт");
  await expect(option(vera, "Dust")).toBeDisabled();
});

test("a time poll becomes an event and those who could are going", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);

  await alice.getByRole("button", { name: "Опрос или мероприятие" }).click();
  await alice.getByRole("menuitem", { name: "Опрос", exact: true }).click();
  const dialog = alice.getByRole("dialog", { name: /^Опрос в #/ });
  await dialog.getByRole("radio", { name: "Варианты времени" }).click();
  await dialog.getByLabel("Вопрос").fill("Когда сыграем?");
  await dialog.getByRole("button", { name: "Опубликовать" }).click();
  await expect(dialog).toBeHidden();

  const poll = (page: Page) =>
    page.locator(".ev-poll--time", { hasText: "Когда сыграем?" });
  await poll(vera)
    .locator(".ev-tp-o")
    .nth(1)
    .getByRole("button", { name: "Могу", exact: true })
    .click();
  const best = poll(alice).locator(".ev-tp-o.is-best");
  await expect(best).toContainText("Удобнее всем");
  await best.getByRole("button", { name: "Назначить" }).click();
  const editor = alice.getByRole("dialog", { name: "Назначить по опросу" });
  await expect(editor).toContainText("1 ответивший «Могу» сразу будут в «Иду»");
  await expect(editor.getByLabel("Название")).toHaveValue("Когда сыграем");
  await editor.getByRole("button", { name: "Создать" }).click();
  await expect(editor).toBeHidden();

  await expect(poll(vera)).toContainText("Кто мог, записаны в «Иду»");
  await expect(poll(vera).locator(".ev-tp-o.is-best")).toContainText(
    "Назначено",
  );
  const eventCard = card(vera, "Когда сыграем");
  await expect(
    eventCard.getByRole("button", { name: "Иду", exact: true }),
  ).toHaveAttribute("aria-pressed", "true");
  await vera.screenshot({ path: "test-results/time-poll.png" });
});
