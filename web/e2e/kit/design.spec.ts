import { expect, test, type Page } from "@playwright/test";

// The built main page with the UI kit's style sheet, fonts and design store.

async function openWithStored(page: Page, stored: Record<string, string>) {
  await page.addInitScript((entries) => {
    for (const [key, value] of Object.entries(entries))
      localStorage.setItem(key, value);
  }, stored);
  await page.goto("/");
  await expect(page.getByTestId("app-root")).toBeVisible();
}

const root = (page: Page, name: string) =>
  page.evaluate((n) => document.documentElement.getAttribute(n), name);
const bodyStyle = (page: Page, prop: "backgroundColor" | "fontFamily") =>
  page.evaluate((p) => getComputedStyle(document.body)[p], prop);

test.describe("design", () => {
  for (const [stored, design, wall, background] of [
    [{}, "classic", "edge", "rgb(14, 19, 27)"],
    [
      { "pelk:design": "v2-light", "pelk:chat-wall": "plates" },
      "v2-light",
      "plates",
      null,
    ],
    [
      { "pelk:design": "dark", "pelk:chat-wall": "" },
      "classic",
      "edge",
      "rgb(14, 19, 27)",
    ],
  ] as const) {
    test(`stored ${JSON.stringify(stored)} starts in ${design}`, async ({
      page,
    }) => {
      await openWithStored(page, stored);
      expect(await root(page, "data-design")).toBe(design);
      expect(await root(page, "data-wall")).toBe(wall);
      const bg = await bodyStyle(page, "backgroundColor");
      if (background) expect(bg).toBe(background);
      else expect(bg).not.toBe("rgb(14, 19, 27)");
    });
  }

  test("a design chosen in another tab is followed at once", async ({
    page,
    context,
  }) => {
    await openWithStored(page, {});
    const other = await context.newPage();
    await other.goto("/");
    await other.evaluate(() => localStorage.setItem("pelk:design", "v2-light"));
    await expect.poll(() => root(page, "data-design")).toBe("v2-light");
  });
});

test("the interface fonts come from the page's own assets", async ({
  page,
}) => {
  const fontRequests: string[] = [];
  const foreign: string[] = [];
  page.on("request", (request) => {
    const url = new URL(request.url());
    if (url.hostname !== "127.0.0.1") foreign.push(request.url());
    if (/\.woff2?$/.test(url.pathname)) fontRequests.push(url.pathname);
  });
  await openWithStored(page, {});
  expect(await bodyStyle(page, "fontFamily")).toMatch(/^Onest,/);
  const loaded = await page.evaluate(async () => {
    await document.fonts.load('500 16px "Onest"', "Голос");
    await document.fonts.load('700 16px "Rubik"', "pelk");
    await document.fonts.load('400 16px "JetBrains Mono"', "@nick");
    return ["Onest", "Rubik", "JetBrains Mono"].map((family) =>
      [...document.fonts].some(
        (f) => f.family.replace(/"/g, "") === family && f.status === "loaded",
      ),
    );
  });
  expect(loaded).toEqual([true, true, true]);
  expect(fontRequests.length).toBeGreaterThan(0);
  for (const path of fontRequests) {
    expect(path).toMatch(
      /^\/assets\/(onest|rubik|jetbrains-mono)-[a-z-]+-\d00-normal-[\w-]+\.woff2$/,
    );
  }
  expect(foreign).toEqual([]);
});
