import { expect, test, type Page } from "@playwright/test";
import { shootRenderedDesigns } from "./designSwitch";
import { serviceUrls } from "./env";
import {
  scriptShell,
  shellCalls,
  type ScriptedRelease,
  type ShellScript,
} from "./scriptedShell";
import { resetServices, seeded, setModes } from "./serviceControl";
import { closePersonContexts, signedIn } from "./workspacePage";

// The forced-update screen on the shipped page: once the service refuses this client's
// version it replaces everything. The web version reloads for the new build; on the desktop
// (the shell scripted) a Store copy opens the Store and any other copy updates itself.

const [A] = serviceUrls;
const OUTDATED =
  "Эта версия pelk больше не поддерживается. Обновите приложение.";
const release = { version: "0.23.0", notes: null };

test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(closePersonContexts);

/** A signed-in page, reloaded after the service declared this client outdated. */
async function outdatedPage(
  browser: Parameters<typeof signedIn>[0],
  request: Parameters<typeof setModes>[0],
  shell?: { release: ScriptedRelease | null; script?: ShellScript },
): Promise<Page> {
  const page = await signedIn(browser, seeded.alice);
  if (shell) await scriptShell(page, shell.release, shell.script);
  await setModes(request, A, { outdated: OUTDATED });
  await page.reload();
  await expect(screen(page)).toContainText(OUTDATED);
  return page;
}

const screen = (page: Page) =>
  page.getByRole("alertdialog", { name: "Нужно обновить pelk" });

test("the web version offers a page reload, which brings the new build", async ({
  browser,
  request,
}, info) => {
  const page = await outdatedPage(browser, request);
  await expect(page.locator(".workspace")).toHaveCount(0);
  const reload = screen(page).getByRole("button", {
    name: "Обновить страницу",
  });
  await shootRenderedDesigns(page, info, "forced-update-web");

  // The service now takes this build (as after a deploy); the reload signs straight in.
  await setModes(request, A, { outdated: null });
  await reload.click();
  await expect(page.locator(".workspace")).toBeVisible();
});

test("a Store copy waits for the shell's answer, then opens the Store and never downloads", async ({
  browser,
  request,
}, info) => {
  const page = await outdatedPage(browser, request, {
    release,
    script: { channel: "store", holdChannel: true },
  });
  // Before the shell has said how this copy updates, no press can take the wrong way.
  await expect(screen(page).getByRole("button")).toBeDisabled();
  await page.evaluate(() =>
    (window as unknown as { __answerChannel(): void }).__answerChannel(),
  );
  const open = screen(page).getByRole("button", {
    name: "Открыть Microsoft Store",
  });
  await expect(open).toBeEnabled();
  await expect(screen(page)).toContainText(
    "pelk из Microsoft Store обновляется через магазин: нажмите «Обновить» на его странице.",
  );
  await shootRenderedDesigns(page, info, "forced-update-store");
  await open.click();
  await expect.poll(() => shellCalls(page)).toContain("open_store_page");
  const calls = await shellCalls(page);
  expect(calls).not.toContain("check_update");
  expect(calls).not.toContain("download_update");
});

test("a Store that does not open says where to go by hand", async ({
  browser,
  request,
}) => {
  const page = await outdatedPage(browser, request, {
    release,
    script: { channel: "store", storeFails: true },
  });
  await screen(page)
    .getByRole("button", { name: "Открыть Microsoft Store" })
    .click();
  await expect(screen(page)).toContainText(
    "Не получилось открыть Microsoft Store. Откройте его сами и найдите pelk.",
  );
});

test("a desktop copy with nothing published yet says so and can look again", async ({
  browser,
  request,
}) => {
  const page = await outdatedPage(browser, request, { release: null });
  const update = screen(page).getByRole("button", { name: "Обновить" });
  await update.click();
  await expect(screen(page)).toContainText(
    "Новая версия ещё не выложена. Попробуйте через несколько минут.",
  );
  await expect(update).toBeEnabled();
  expect(await shellCalls(page)).not.toContain("download_update");
});

test("a desktop copy downloads with its percent, then installs", async ({
  browser,
  request,
}, info) => {
  const page = await outdatedPage(browser, request, { release });
  await screen(page).getByRole("button", { name: "Обновить" }).click();
  const busy = screen(page).getByRole("button", { name: "Скачиваем 30%" });
  await expect(busy).toHaveAttribute("aria-busy", "true");
  await expect(screen(page).getByRole("progressbar")).toBeVisible();
  await shootRenderedDesigns(page, info, "forced-update-downloading");
  await page.evaluate(() =>
    (window as unknown as { __finishDownload(): void }).__finishDownload(),
  );
  await expect(
    screen(page).getByRole("button", { name: "Устанавливаем" }),
  ).toBeVisible();
  await expect.poll(() => shellCalls(page)).toContain("apply_update");
});
