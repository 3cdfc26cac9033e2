import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import {
  closePersonContexts,
  newPersonContext,
  voiceCard,
  workspacePage,
} from "./workspacePage";

// The page users load fetches the workspace once someone is signed in and the media library
// on the first voice join; a part that cannot be downloaded says so in Russian.

const WORKSPACE_PART = "**/assets/signedInPart-*.js";
const VOICE_PART = "**/assets/livekitRoom-*.js";
const partName = (url: string) =>
  /\/assets\/(signedInPart|livekitRoom)-/.exec(url)?.[1];

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

/** The login screen of a fresh person, with every part the page fetches noted. */
async function loginScreen(browser: Parameters<typeof newPersonContext>[0]) {
  const context = await newPersonContext(browser);
  const page = await context.newPage();
  const fetched = new Set<string>();
  page.on("request", (request) => {
    const part = partName(request.url());
    if (part) fetched.add(part);
  });
  await page.addInitScript((base) => {
    localStorage.setItem("pelk:api-base", base);
    localStorage.setItem("pelk:mic-setup", "done");
  }, serviceUrls[0]);
  await page.goto(workspacePage);
  await expect(page.getByLabel("Email")).toBeVisible();
  return { page, fetched };
}

async function signIn(page: Page) {
  await page.getByLabel("Email").fill(seeded.alice.email);
  await page.getByLabel("Пароль").fill(seeded.alice.password);
  await page.getByRole("button", { name: "Войти", exact: true }).click();
}

const room = (page: Page) =>
  page.getByRole("region", { name: "Голосовой канал «Общий»" });

test("the login screen fetches neither the workspace nor voice; signing in and joining voice fetch each", async ({
  browser,
}) => {
  const { page, fetched } = await loginScreen(browser);
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  expect([...fetched]).toEqual([]);

  await signIn(page);
  await expect(page.locator(".workspace")).toBeVisible();
  expect([...fetched]).toEqual(["signedInPart"]);

  await voiceCard(page, "Общий").dblclick();
  await expect(room(page).locator(".tile")).toHaveText([/Алиса/], {
    timeout: 20_000,
  });
  // The page's request events reach the test on their own time.
  await expect
    .poll(() => [...fetched].sort())
    .toEqual(["livekitRoom", "signedInPart"]);
  expect(errors).toEqual([]);
});

test("with a stored session the workspace is asked for as the page starts, before the main script asks for the account", async ({
  browser,
}) => {
  const { page } = await loginScreen(browser);
  await signIn(page);
  await expect(page.locator(".workspace")).toBeVisible();

  const asked: string[] = [];
  page.on("request", (request) => {
    const url = new URL(request.url());
    if (partName(url.pathname)) asked.push(partName(url.pathname)!);
    else if (url.pathname === "/api/auth/me") asked.push("account");
  });
  await page.reload();
  await expect(page.locator(".workspace")).toBeVisible();
  await expect.poll(() => asked).toContain("account");
  // The part's style sheet has the part's name too; what counts is which came first.
  expect(asked[0]).toBe("signedInPart");
});

test("a workspace that cannot be downloaded shows the Russian error, and «Обновить» brings it back", async ({
  browser,
}) => {
  const { page } = await loginScreen(browser);
  await page.route(WORKSPACE_PART, (route) => route.abort());
  await signIn(page);

  const problem = page.getByRole("alert");
  await expect(problem).toContainText("Не удалось загрузить приложение");
  await expect(problem).toContainText(
    "Часть приложения не загрузилась. Проверьте соединение и обновите страницу.",
  );
  await expect(page.locator(".workspace")).toHaveCount(0);
  // The title bar stays, so the window can still be moved and closed.
  await expect(page.getByTestId("app-root")).toBeVisible();

  await page.unroute(WORKSPACE_PART);
  await problem.getByRole("button", { name: "Обновить" }).click();
  await expect(page.locator(".workspace")).toBeVisible();
});

test("a voice library that cannot be downloaded fails the join in Russian, and a later join works", async ({
  browser,
}) => {
  const { page } = await loginScreen(browser);
  await signIn(page);
  await expect(page.locator(".workspace")).toBeVisible();
  await page.route(VOICE_PART, (route) => route.abort());

  await voiceCard(page, "Общий").dblclick();
  await expect(
    page.getByText(
      "Не удалось загрузить голосовой модуль. Проверьте соединение и обновите страницу.",
    ),
  ).toBeVisible({ timeout: 20_000 });

  await page.unroute(VOICE_PART);
  await voiceCard(page, "Общий").dblclick();
  await expect(room(page).locator(".tile")).toHaveText([/Алиса/], {
    timeout: 20_000,
  });
});
