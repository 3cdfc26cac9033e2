import { expect, test } from "@playwright/test";
import { shootRenderedDesigns } from "./designSwitch";
import { scriptShell } from "./scriptedShell";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, joinVoice, signedIn } from "./workspacePage";

// The update banner on the shipped page, with the shell's update commands scripted: the
// offer, the download's progress, and the restart that waits while the user is in voice.

test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(closePersonContexts);

test("in voice the banner goes from Обновить through the percent to Перезапустить, which installs", async ({
  browser,
}, info) => {
  const page = await signedIn(browser, seeded.alice);
  await scriptShell(page, {
    version: "0.23.0",
    notes: "- Быстрее вход\n- Громкость -5 дБ по умолчанию",
  });
  await page.reload();
  const banner = page.locator(".banner-update");
  await expect(banner).toContainText("Доступна версия 0.23.0");
  // The banner leads the strips, above the rejoin offer and the notices.
  await expect(page.locator(".top-strips > *").first()).toHaveClass(
    /banner-update/,
  );
  await banner.getByRole("button", { name: "Что нового" }).click();
  await expect(banner.locator(".update-notes li")).toHaveText([
    "Быстрее вход",
    "Громкость -5 дБ по умолчанию",
  ]);
  await shootRenderedDesigns(page, info, "update-offer");

  await joinVoice(page, "Общий");
  await banner.getByRole("button", { name: "Обновить" }).click();
  await expect(banner).toContainText("Загружаем обновление · 30%");
  await shootRenderedDesigns(page, info, "update-downloading");
  await page.evaluate(() =>
    (window as unknown as { __finishDownload(): void }).__finishDownload(),
  );
  await expect(banner).toContainText(
    "Версия 0.23.0 скачана. При перезапуске голос прервётся на пару секунд.",
  );
  await shootRenderedDesigns(page, info, "update-ready");

  await banner.getByRole("button", { name: "Перезапустить" }).click();
  await expect(banner).toContainText("Устанавливаем, pelk перезапустится сам…");
  await expect
    .poll(() =>
      page.evaluate(() =>
        (window as unknown as { __shellCalls: string[] }).__shellCalls.includes(
          "apply_update",
        ),
      ),
    )
    .toBe(true);
  // Voice was left for the restart.
  await expect(
    page.getByRole("region", { name: "Голосовой канал «Общий»" }),
  ).toBeHidden();
});
