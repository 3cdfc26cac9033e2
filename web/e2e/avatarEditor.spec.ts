import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { solidPng } from "./pngFixture";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, signedIn } from "./workspacePage";

// The avatar editor on the page users load: a picture is cropped in the page and checked
// again by the service.

const [base] = serviceUrls;
const VERSION = { "X-Client-Version": "0.22.1" };

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

test("Алиса crops and saves an avatar from a PNG and Вера gets its address; an SVG named .png is refused in the page", async ({
  browser,
  request,
}, info) => {
  const alice = await signedIn(browser, seeded.alice);
  await alice.getByRole("button", { name: "Настройки" }).click();
  const settings = alice.getByRole("dialog", { name: "Настройки" });
  await settings.getByRole("tab", { name: "Профиль" }).click();
  await settings.getByRole("button", { name: "Сменить аватар…" }).click();
  const dialog = alice.getByRole("dialog", { name: "Аватар" });
  const file = dialog.getByLabel("Файл картинки");

  await file.setInputFiles({
    name: "cat.png",
    mimeType: "image/png",
    buffer: Buffer.from("<svg xmlns='http://www.w3.org/2000/svg'/>"),
  });
  await expect(dialog.getByRole("alert")).toHaveText(
    "Не получилось открыть картинку: нужен PNG, JPG, WebP или GIF",
  );

  await file.setInputFiles({
    name: "wide.png",
    mimeType: "image/png",
    buffer: solidPng(400, 100, [200, 60, 40]),
  });
  const frame = dialog.getByRole("group", {
    name: "Кадр: тяните мышью или двигайте стрелками",
  });
  await expect(frame).toBeVisible();
  await frame.press("ArrowRight");
  await dialog.getByRole("slider", { name: "Приближение" }).fill("200");
  await alice.screenshot({ path: info.outputPath("avatar-crop.png") });
  await dialog.getByRole("button", { name: "Сохранить" }).click();
  await expect(alice.getByText("Аватар обновлён")).toBeVisible();
  await expect(dialog).toHaveCount(0);

  const login = await request.post(`${base}/api/auth/login`, {
    headers: VERSION,
    data: seeded.vera,
  });
  const { token } = await login.json();
  const headers = { ...VERSION, authorization: `Bearer ${token}` };
  const aliceId = (
    await (
      await request.post(`${base}/api/auth/login`, {
        headers: VERSION,
        data: seeded.alice,
      })
    ).json()
  ).user.id;
  const profile = await (
    await request.get(`${base}/api/users/${aliceId}/profile`, { headers })
  ).json();
  expect(profile.user.avatar_url).toMatch(/\/api\/pictures\//);
  const picture = await request.get(profile.user.avatar_url);
  expect(picture.headers()["content-type"]).toMatch(/^image\/(webp|png)$/);
});
