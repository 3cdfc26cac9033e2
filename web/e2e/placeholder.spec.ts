import { expect, test } from "@playwright/test";

test("the built main page renders its root", async ({ page }) => {
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto("/");
  await expect(page.getByTestId("app-root")).toContainText("pelk");
  expect(errors).toEqual([]);
});

test("the console page is a separate entry that opens on its own sign-in", async ({
  page,
}) => {
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto("/admin.html");
  await expect(page).toHaveTitle("Поддержка pelk");
  await expect(
    page.getByRole("heading", { name: "Поддержка pelk" }),
  ).toBeVisible();
  await expect(page.getByTestId("app-root")).toHaveCount(0);
  expect(errors).toEqual([]);
});
