import { expect, type Page } from "@playwright/test";

/** Opens the settings on their voice page; resolves to the dialog. */
export async function openVoiceSettings(page: Page) {
  await page.getByRole("button", { name: "Настройки" }).click();
  const dialog = page.getByRole("dialog", { name: "Настройки" });
  const voiceTab = dialog.getByRole("tab", { name: "Голос" });
  if ((await voiceTab.count()) > 0) await voiceTab.click();
  await expect(
    dialog.getByRole("region", { name: "Микрофон", exact: true }),
  ).toBeVisible();
  return dialog;
}
