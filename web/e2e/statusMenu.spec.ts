import { expect, test, type Page } from "@playwright/test";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, signedIn } from "./workspacePage";

// The status menu of the page users load changes what the other members see.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const memberRow = (page: Page, name: string) =>
  page
    .getByRole("complementary", { name: "Участники" })
    .locator(".member-item", { hasText: name });
const bar = (page: Page) =>
  page.getByRole("button", { name: /^Статус и профиль: Алиса/ });

test("«Не беспокоить» shows on Alice's own bar at once and reaches Vera's members panel", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);
  await expect(memberRow(vera, "Алиса")).toHaveClass(/is-online/);

  await bar(alice).click();
  const menu = alice.getByRole("menu", { name: "Ваш статус" });
  await expect(
    menu.getByRole("menuitemradio", { name: /В сети/ }),
  ).toHaveAttribute("aria-checked", "true");
  // The service hears of the change only once the bar already shows it.
  let answer!: () => void;
  const held = new Promise<void>((resolve) => (answer = resolve));
  await alice.route("**/api/auth/me/presence", async (route) => {
    await held;
    await route.continue();
  });
  await menu.getByRole("menuitemradio", { name: /Не беспокоить/ }).click();
  await expect(menu).toHaveCount(0);
  await expect(bar(alice)).toHaveAccessibleName(/не беспокоить$/);
  await expect(bar(alice).locator(".avatar")).toHaveClass(/is-dnd/);
  await expect(memberRow(vera, "Алиса").locator(".avatar")).not.toHaveClass(
    /is-dnd/,
  );
  answer();

  await expect(memberRow(vera, "Алиса").locator(".avatar")).toHaveClass(
    /is-dnd/,
  );
  await expect(memberRow(vera, "Алиса")).toContainText("не беспокоить");
});

test("a custom status for 30 minutes shows its end in the menu and its text to Vera; invisible shows Alice offline", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);

  await bar(alice).click();
  await alice.getByRole("menuitem", { name: "Свой текст статуса…" }).click();
  const dialog = alice.getByRole("dialog", { name: "Свой статус" });
  const save = dialog.getByRole("button", { name: "Сохранить" });
  await dialog.getByRole("textbox").fill("   ");
  await expect(save).toBeDisabled();
  await dialog.getByRole("textbox").fill("ищу  2 на миксы");
  await dialog.getByRole("radio", { name: "Геймпад" }).click();
  await dialog.getByRole("radio", { name: "30 минут" }).click();
  await alice.screenshot({ path: "test-results/custom-status.png" });
  const before = Date.now();
  await save.click();
  await expect(dialog).toHaveCount(0);

  await expect(memberRow(vera, "Алиса")).toContainText("ищу 2 на миксы");

  await bar(alice).click();
  const menu = alice.getByRole("menu", { name: "Ваш статус" });
  const end = new Date(before + 30 * 60_000);
  const clock = (d: Date) =>
    `${String(d.getHours()).padStart(2, "0")}:${String(d.getMinutes()).padStart(2, "0")}`;
  const next = new Date(end.getTime() + 60_000);
  // Half an hour before midnight the end falls on the next day; by the time the menu opens
  // that day may have come.
  const day = end.getDate() === new Date(before).getDate() ? "" : "(завтра, )?";
  await expect(
    menu.getByRole("menuitem", { name: /ищу 2 на миксы/ }),
  ).toContainText(
    new RegExp(`до ${day}(${clock(end)}|${clock(next)}) · изменить`),
  );
  await menu.getByRole("menuitemradio", { name: /Невидимый/ }).click();
  await expect(memberRow(vera, "Алиса")).not.toHaveClass(/is-online/);
  await expect(memberRow(vera, "Алиса")).not.toContainText("ищу 2 на миксы");
});
