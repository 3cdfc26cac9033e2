import { expect, test } from "@playwright/test";

test("the built main page renders its root", async ({ page }) => {
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto("/");
  await expect(page.getByTestId("app-root")).toContainText("pelk");
  expect(errors).toEqual([]);
});

test("the console page is a separate entry", async ({ page }) => {
  await page.goto("/admin.html");
  await expect(page.getByTestId("console-root")).toBeVisible();
});
