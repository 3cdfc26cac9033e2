import { expect, test } from "@playwright/test";
import { harnessPort, serviceUrls } from "./env";
import { resetServices, seeded, setModes } from "./serviceControl";

// The signed-in page joins and leaves voice through its own root; the room is faked.

const page_ = `http://127.0.0.1:${harnessPort}/e2e/harness/signedIn.html`;
const [A] = serviceUrls;

test.beforeEach(async ({ page, request }) => {
  await resetServices(request);
  await page.addInitScript((base) => {
    localStorage.setItem("pelk:api-base", base);
  }, A);
});

async function signInAlice(page: import("@playwright/test").Page) {
  await page.goto(page_);
  await page.evaluate(() => {
    window.pelkSignedIn.hub.displayName = "Алиса";
  });
  await page.getByLabel("Email").fill(seeded.alice.email);
  await page.getByLabel("Пароль").fill(seeded.alice.password);
  await page.getByRole("button", { name: "Войти", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Алиса" })).toBeVisible();
}

test("join a voice channel through the signed-in root and leave it", async ({
  page,
}) => {
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await signInAlice(page);

  const channels = page.getByRole("list", { name: "Голосовые каналы" });
  await channels.getByRole("button", { name: "Общий" }).click();
  const voice = page.getByRole("region", { name: "Голос" });
  await expect(voice).toHaveAttribute("data-state", "connected");
  await expect(
    voice.getByRole("list", { name: "Сцена" }).getByRole("listitem"),
  ).toHaveText(["Алиса", "Глеб"]);
  expect(
    await page.evaluate(() => localStorage.getItem("pelk:last-voice")),
  ).toContain("Общий");

  await voice.getByRole("button", { name: "Выйти из канала" }).click();
  await expect(voice).toHaveCount(0);
  expect(
    await page.evaluate(() => localStorage.getItem("pelk:last-voice")),
  ).toBeNull();
  expect(errors).toEqual([]);
});

test("a full channel is refused with the queue offer's text", async ({
  page,
  request,
}) => {
  await signInAlice(page);
  await setModes(request, A, { voiceFull: true });
  await page
    .getByRole("list", { name: "Голосовые каналы" })
    .getByRole("button", { name: "На двоих" })
    .click();
  // This page has no queue yet, so the toast offers none.
  await expect(
    page.getByText("«На двоих» заполнен.", { exact: true }),
  ).toBeVisible();
  await expect(page.getByRole("region", { name: "Голос" })).toHaveCount(0);
});

test("a voice channel link in the web version is offered, and joined on request", async ({
  page,
}) => {
  await signInAlice(page);
  const channelId = await page.evaluate(async (base) => {
    const headers = {
      "X-Client-Version": "0.22.1",
      Authorization: `Bearer ${JSON.parse(localStorage.getItem("ramb-lora:session")!).token}`,
    };
    const [club] = await (
      await fetch(`${base}/api/communities`, { headers })
    ).json();
    const detail = await (
      await fetch(`${base}/api/communities/${club.id}`, { headers })
    ).json();
    return detail.channels.find((c: { name: string }) => c.name === "Общий").id;
  }, A);
  await page.goto(`${page_}?channel=${channelId}`);
  await page.evaluate(() => {
    window.pelkSignedIn.hub.displayName = "Алиса";
  });
  const banner = page.getByRole("status").filter({
    hasText: "Вас позвали в голосовой канал «Общий»",
  });
  await expect(banner).toBeVisible();
  await expect(page.getByRole("region", { name: "Голос" })).toHaveCount(0);
  await banner.getByRole("button", { name: "Войти" }).click();
  await expect(page.getByRole("region", { name: "Голос" })).toHaveAttribute(
    "data-state",
    "connected",
  );
  await expect(banner).toHaveCount(0);
});
