import {
  expect,
  type Browser,
  type BrowserContext,
  type Locator,
  type Page,
} from "@playwright/test";
import { serviceUrls, webUrl } from "./env";
import { seeded } from "./serviceControl";

// The page users load (the built web version, voice through the development media servers),
// signed in through the login screen against the first service instance.

export const workspacePage = `${webUrl}/`;

// Contexts a test opens on its own outlive it unless closed; a page left signed in would go on
// talking to the service during the next test.
const opened: BrowserContext[] = [];

export async function newPersonContext(
  browser: Browser,
  options: Parameters<Browser["newContext"]>[0] = {},
): Promise<BrowserContext> {
  const context = await browser.newContext(options);
  opened.push(context);
  return context;
}

/** For `test.afterEach`: closes every context opened through this module. */
export async function closePersonContexts(): Promise<void> {
  await Promise.all(opened.splice(0).map((context) => context.close()));
}

export async function signedIn(
  browser: Browser,
  who: { email: string; password: string },
  apiBase: string = serviceUrls[0],
): Promise<Page> {
  const context = await newPersonContext(browser, {
    permissions: ["clipboard-read", "clipboard-write"],
  });
  const page = await context.newPage();
  await page.addInitScript((base) => {
    localStorage.setItem("pelk:api-base", base);
    localStorage.setItem("pelk:mic-setup", "done");
  }, apiBase);
  await page.goto(workspacePage);
  await page.getByLabel("Email").fill(who.email);
  await page.getByLabel("Пароль").fill(who.password);
  await page.getByRole("button", { name: "Войти", exact: true }).click();
  await expect(page.locator(".workspace")).toBeVisible();
  return page;
}

/** Enters the seeded community through its invite as a guest of this name. */
export async function enterAsGuest(page: Page, name: string) {
  await page.addInitScript((apiBase) => {
    localStorage.setItem("pelk:api-base", apiBase);
    localStorage.setItem("pelk:mic-setup", "done");
  }, serviceUrls[0]);
  await page.goto(`${workspacePage}?invite=${seeded.invite}&keep=1`);
  await page.getByLabel("Ваше имя").fill(name);
  await page.getByRole("button", { name: "Войти гостем" }).click();
  await expect(page.locator(".workspace")).toBeVisible();
}

/** The rail of communities on the left. */
export const rail = (page: Page) =>
  page.getByRole("navigation", { name: "Сообщества" });

/**
 * How far the rail's marker sits from beside an item: the distance between their vertical
 * centres in px, as drawn (the marker's slide included).
 */
export const railMarkOffset = (item: Locator) =>
  item.evaluate((node) => {
    const middle = (box: DOMRect) => box.top + box.height / 2;
    const mark = node.closest(".rail")!.querySelector(".rail-mark")!;
    return Math.abs(
      middle(mark.getBoundingClientRect()) -
        middle(node.getBoundingClientRect()),
    );
  });

/** A voice channel's card in the channel map, by the channel's name. */

export const voiceCard = (page: Page, name: string) =>
  page.locator(".voice-card").filter({
    has: page.locator(".voice-card-name", { hasText: name }),
  });

/** Joins a voice channel by double-clicking its card; resolves once its room view shows. */
export async function joinVoice(page: Page, channel: string) {
  await voiceCard(page, channel).dblclick();
  await expect(
    page.getByRole("region", { name: `Голосовой канал «${channel}»` }),
  ).toBeVisible();
}

/**
 * Joins a voice channel as `joinVoice` does and gives the media server's address and the room's
 * name from the service's grant, for a second client to join the same room.
 */
export async function joinVoiceRoom(page: Page, channel: string) {
  const granted = page.waitForResponse(
    (r) => /\/api\/channels\/[^/]+\/voice$/.test(r.url()) && r.ok(),
  );
  await joinVoice(page, channel);
  const grant = await granted;
  const { url } = (await grant.json()) as { url: string };
  return { url, roomName: grant.url().split("/").at(-2)! };
}
