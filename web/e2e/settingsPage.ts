import { expect, type APIRequestContext, type Page } from "@playwright/test";
import { serviceUrls } from "./env";

// The settings dialog on the page users load, and the service's view of the account it edits.

const [base] = serviceUrls;
export const VERSION = { "X-Client-Version": "0.22.1" };

/** Opens the settings from the user's bar on a tab; resolves once the tab's page shows. */
export async function openSettings(page: Page, tab: string) {
  await page.getByRole("button", { name: "Настройки" }).click();
  const dialog = page.getByRole("dialog", { name: "Настройки" });
  await dialog.getByRole("tab", { name: tab }).click();
  await expect(
    dialog.getByRole("heading", { name: tab, level: 3 }),
  ).toBeVisible();
  return dialog;
}

/** Signs in at the service: the account's id, its request headers and its record now. */
export async function accountOf(
  request: APIRequestContext,
  who: { email: string; password: string },
) {
  const answer = await request.post(`${base}/api/auth/login`, {
    headers: VERSION,
    data: who,
  });
  const { token, user } = (await answer.json()) as {
    token: string;
    user: { id: string };
  };
  const headers = { ...VERSION, authorization: `Bearer ${token}` };
  return {
    id: user.id,
    headers,
    me: async () =>
      (await request.get(`${base}/api/auth/me`, { headers })).json(),
  };
}
