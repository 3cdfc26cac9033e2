import type { Page } from "@playwright/test";
import { serviceUrls } from "./env";

// The support console on the first development service, signed in through its own form.

export const consoleService = serviceUrls[0];
export const support = {
  email: "support@pelk.test",
  password: "support-pass-1",
};

export async function signInToConsole(
  page: Page,
  who: { email: string; password: string },
  hash = "",
) {
  await page.goto(`${consoleService}/admin${hash}`);
  await page.getByLabel("Email").fill(who.email);
  await page.getByLabel("Пароль").fill(who.password);
  await page.getByRole("button", { name: "Войти", exact: true }).click();
}
