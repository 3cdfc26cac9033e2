import { expect, test, type Page } from "@playwright/test";
import { unzipSync } from "fflate";
import { readFile } from "node:fs/promises";
import { shootRenderedDesigns } from "./designSwitch";
import { serviceUrls } from "./env";
import { resetServices } from "./serviceControl";
import { closePersonContexts, signedIn } from "./workspacePage";

// Problem reports on the shipped page: a closed-test account opens the form (welcome,
// Ctrl+Shift+B), sends a report the service keeps, and saves the archive when the upload fails.

const [base] = serviceUrls;
const dina = { email: "dina@pelk.test", password: "dina-pass-1" };
const version = { "X-Client-Version": "0.22.1" };

test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(closePersonContexts);

async function fillReport(page: Page, category: string, text: string) {
  const form = page.getByRole("dialog", { name: "Сообщить о проблеме" });
  await form.getByRole("radio", { name: category }).click();
  await form.getByLabel("Опишите в двух словах").fill(text);
  return form;
}

const sessionToken = (page: Page) =>
  page.evaluate(() => {
    for (let i = 0; i < localStorage.length; i++) {
      const value = localStorage.getItem(localStorage.key(i) ?? "") ?? "";
      const token = /"token"\s*:\s*"([^"]+)"/.exec(value);
      if (token) return token[1];
    }
    return null;
  });

test("a tester's report from the welcome and from Ctrl+Shift+B reaches the service without the session token", async ({
  browser,
  request,
}, info) => {
  const page = await signedIn(browser, dina);
  const welcome = page.getByRole("dialog", {
    name: "Привет! Ты в закрытом тесте pelk",
  });
  await expect(welcome).toBeVisible();
  await welcome
    .getByRole("button", { name: "Как сообщить о проблеме" })
    .click();
  const form = page.getByRole("dialog", { name: "Сообщить о проблеме" });
  await expect(form).toBeVisible();
  await form.getByRole("button", { name: "Отмена" }).click();
  await expect(form).toBeHidden();

  await page.keyboard.press("Control+Shift+KeyB");
  await fillReport(page, "Не подключается, не входит", "Висит «Подключение…»");
  await form.getByRole("button", { name: "Что именно?" }).click();
  await expect(form).toContainText("проверка связи с сервером прямо сейчас");
  await shootRenderedDesigns(page, info, "report-form");

  await form.getByRole("button", { name: "Отправить" }).click();
  const sent = page.getByRole("dialog", { name: "Спасибо!" });
  await expect(sent).toContainText(/Получили отчёт #\d+\./);
  const id = Number(/#(\d+)/.exec((await sent.textContent()) ?? "")?.[1]);

  // The archive as the support team downloads it from the service.
  const support = await request.post(`${base}/api/auth/login`, {
    headers: version,
    data: { email: "support@pelk.test", password: "support-pass-1" },
  });
  const archive = await request.get(`${base}/api/staff/reports/${id}/archive`, {
    headers: {
      ...version,
      Authorization: `Bearer ${(await support.json()).token}`,
    },
  });
  expect(archive.status()).toBe(200);
  const body = await archive.body();
  const files = unzipSync(new Uint8Array(body));
  expect(Object.keys(files)).toEqual([
    "events.json",
    "server-events.json",
    "report.json",
  ]);
  const token = await sessionToken(page);
  expect(token).not.toBeNull();
  expect(body.includes(token!)).toBe(false);
  const report = JSON.parse(new TextDecoder().decode(files["report.json"]));
  expect(report).toMatchObject({
    category: "connect",
    description: "Висит «Подключение…»",
    app: { platform: "web" },
    summary: { apiReachable: true },
  });

  const mine = await request.get(`${base}/api/feedback/mine`, {
    headers: { ...version, Authorization: `Bearer ${token}` },
  });
  expect(await mine.json()).toEqual([
    expect.objectContaining({ id, category: "connect", status: "new" }),
  ]);
});

test("a report the service refuses can be saved as an archive", async ({
  browser,
  request,
}) => {
  const page = await signedIn(browser, dina);
  await page
    .getByRole("dialog", { name: "Привет! Ты в закрытом тесте pelk" })
    .getByRole("button", { name: "Понятно" })
    .click();
  await request.post(`${base}/__control/modes`, {
    data: { feedbackDown: true },
  });
  await page.getByRole("button", { name: "Сообщить о проблеме" }).click();
  const form = await fillReport(page, "Идея или пожелание", "Тёмную тему бы");
  await expect(form.getByText("Когда это было")).toHaveCount(0);
  await form.getByRole("button", { name: "Отправить" }).click();

  const failed = page.getByRole("dialog", { name: "Не получилось отправить" });
  await expect(failed).toContainText(
    "Отчёты сейчас не принимаются, попробуйте позже",
  );
  const download = page.waitForEvent("download");
  await failed.getByRole("button", { name: "Сохранить архив" }).click();
  const saved = await download;
  expect(saved.suggestedFilename()).toMatch(
    /^pelk-report-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.zip$/,
  );
  const files = unzipSync(new Uint8Array(await readFile(await saved.path())));
  expect(Object.keys(files)).toEqual(["events.json", "report.json"]);
  await expect(page.getByText("Архив скачан")).toBeVisible();
});
