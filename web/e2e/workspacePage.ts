import { expect, type Browser, type Page } from "@playwright/test";
import { harnessPort, serviceUrls } from "./env";

// The product's workspace on its test page (the voice engine gets the fake room), signed in
// through the login screen against the first service instance.

export const workspacePage = `http://127.0.0.1:${harnessPort}/e2e/harness/workspace.html`;

export async function signedIn(
  browser: Browser,
  who: { email: string; password: string },
): Promise<Page> {
  const context = await browser.newContext({
    permissions: ["clipboard-read", "clipboard-write"],
  });
  const page = await context.newPage();
  await page.addInitScript((base) => {
    localStorage.setItem("pelk:api-base", base);
  }, serviceUrls[0]);
  await page.goto(workspacePage);
  await page.getByLabel("Email").fill(who.email);
  await page.getByLabel("Пароль").fill(who.password);
  await page.getByRole("button", { name: "Войти", exact: true }).click();
  await expect(page.locator(".workspace")).toBeVisible();
  return page;
}
