import { expect, test } from "@playwright/test";
import { shootRenderedDesigns } from "./designSwitch";
import { serviceUrls } from "./env";
import { resetServices, seeded, setModes } from "./serviceControl";
import {
  closePersonContexts,
  newPersonContext,
  signedIn,
  voiceCard,
  workspacePage,
  joinVoice,
} from "./workspacePage";

// What the page users load shows above and around its views: the notice bar, leaving a
// community, toasts beside the ready-check prompt, and a start while the service fails.

const [A] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

test("a new account's nickname notice shows until it is kept, also after a reload", async ({
  browser,
}) => {
  const context = await newPersonContext(browser);
  const page = await context.newPage();
  await page.goto(workspacePage);
  await page.getByRole("tab", { name: "Регистрация" }).click();
  await page.getByLabel("Ваше имя").fill("Даша");
  await page.getByLabel("Email").fill("dasha@pelk.test");
  await page.getByLabel("Пароль").fill("dasha-pass-1");
  await page.getByRole("button", { name: "Зарегистрироваться" }).click();

  const bar = page.getByRole("region", { name: "Уведомления" });
  const nickname =
    "Ваш ник @dasha выдали автоматически. Первый раз его можно сменить сразу, потом не чаще раза в неделю.";
  // A new account is first asked to confirm its address; the nickname notice comes next.
  await expect(bar).toContainText("Подтвердите почту");
  await bar.getByRole("button", { name: "Следующее уведомление" }).click();
  await expect(bar).toContainText(nickname);
  await bar.getByRole("button", { name: "Оставить этот" }).click();
  await expect(bar).not.toContainText("Ваш ник");
  await expect(bar).toContainText("Подтвердите почту");
  await page.reload();
  await expect(page.locator(".workspace")).toBeVisible();
  await expect(page.locator(".sidebar-title")).toHaveText("Нет сообществ");
  await expect(bar).toContainText("Подтвердите почту");
  await expect(bar).not.toContainText("Ваш ник");
});

test("leaving a community from its menu ends the call there and takes it off the rail", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);
  // The owner cannot leave: her menu holds no such row.
  await alice.getByRole("button", { name: "Сообщество" }).click();
  await expect(alice.getByRole("menu")).toBeVisible();
  await expect(
    alice.getByRole("menuitem", { name: "Покинуть сообщество…" }),
  ).toHaveCount(0);
  await alice.keyboard.press("Escape");
  await joinVoice(vera, "Общий");
  await expect(voiceCard(alice, "Общий").locator(".voice-person")).toHaveText([
    "Вера",
  ]);

  await vera.getByRole("button", { name: "Сообщество" }).click();
  await vera.getByRole("menuitem", { name: "Покинуть сообщество…" }).click();
  const confirm = vera.getByRole("dialog", { name: "Покинуть «Клуб pelk»?" });
  await expect(confirm).toContainText(
    "Сообщество пропадёт из списка слева, а вы выйдете из голосового канала. Вернуться можно только по новому приглашению.",
  );
  await confirm.getByRole("button", { name: "Остаться" }).click();
  await expect(confirm).toHaveCount(0);
  await expect(vera.locator("section.room")).toBeVisible();

  await vera.getByRole("button", { name: "Сообщество" }).click();
  await vera.getByRole("menuitem", { name: "Покинуть сообщество…" }).click();
  await confirm.getByRole("button", { name: "Покинуть" }).click();
  await expect(vera.locator(".toast")).toContainText("Вы вышли из «Клуб pelk»");
  const rail = vera.getByRole("navigation", { name: "Сообщества" });
  await expect(rail.getByRole("button", { name: /Клуб pelk/ })).toHaveCount(0);
  await expect(vera.locator(".sidebar-title")).toHaveText("Нет сообществ");
  await expect(vera.locator("section.room")).toHaveCount(0);

  // The others see her gone from the room and from the members.
  await expect(voiceCard(alice, "Общий").locator(".voice-person")).toHaveCount(
    0,
  );
  await expect(
    alice
      .getByRole("complementary", { name: "Участники" })
      .locator(".member-name", { hasText: "Вера" }),
  ).toHaveCount(0);
});

test("a toast raised during a ready check sits above the prompt", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(alice, "Общий");
  await joinVoice(boris, "Общий");
  await alice.getByRole("button", { name: "Готовность" }).click();
  await alice.getByRole("button", { name: "Начать проверку" }).click();
  const prompt = boris.getByRole("region", { name: "Проверка готовности" });
  await expect(prompt).toBeVisible();

  await voiceCard(boris, "На двоих").click({ button: "right" });
  await boris
    .getByRole("menuitem", { name: "Скопировать ссылку на канал" })
    .click();
  const shown = boris.locator(".toast", {
    hasText: "Ссылка на канал скопирована",
  });
  await expect(shown).toBeVisible();
  // Held under the pointer, the toast stays however slowly the checks below run.
  await shown.hover();
  // Positions are read once the toast has finished rising in.
  await shown.evaluate((node) =>
    Promise.all(node.getAnimations().map((a) => a.finished)),
  );
  const toastBox = (await shown.boundingBox())!;
  for (const button of await prompt.getByRole("button").all()) {
    const box = (await button.boundingBox())!;
    expect(toastBox.y + toastBox.height).toBeLessThanOrEqual(box.y);
  }
  await boris.screenshot({ path: "test-results/toast-over-ready-prompt.png" });

  // Once the prompt is answered, the stack goes back to its corner.
  await prompt.getByRole("button", { name: /^Готов/ }).click();
  await expect(prompt).toHaveCount(0);
  await expect(boris.locator("body")).not.toHaveClass(/has-ready-prompt/);
});

test("a service failing at start keeps the session and signs in on retry", async ({
  browser,
  request,
}, info) => {
  const page = await signedIn(browser, seeded.alice);
  await setModes(request, A, { down: true });
  await page.reload();
  const problem = page.getByRole("alert");
  await expect(
    problem.getByRole("heading", { name: "Нет связи с сервером" }),
  ).toBeVisible();
  await expect(problem).toContainText("Не удалось связаться с сервером");
  expect(
    await page.evaluate(
      () => JSON.parse(localStorage.getItem("ramb-lora:session")!).token,
    ),
  ).toBeTruthy();
  await shootRenderedDesigns(page, info, "account-problem");

  await setModes(request, A, { down: false });
  await problem.getByRole("button", { name: "Повторить" }).click();
  await expect(page.locator(".workspace")).toBeVisible();
});

test("from the same screen the user can still sign out, which forgets the session", async ({
  browser,
  request,
}) => {
  const page = await signedIn(browser, seeded.alice);
  await setModes(request, A, { down: true });
  await page.reload();
  await page
    .getByRole("alert")
    .getByRole("button", { name: "Выйти из аккаунта" })
    .click();
  await expect(page.getByLabel("Email")).toBeVisible();
  expect(
    await page.evaluate(
      () => JSON.parse(localStorage.getItem("ramb-lora:session")!).token,
    ),
  ).toBeNull();
});
