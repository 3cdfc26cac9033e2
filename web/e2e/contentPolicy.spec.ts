import { expect, test, type Page, type Response } from "@playwright/test";
import { signInToConsole, support } from "./consolePage";
import { resetServices, seeded } from "./serviceControl";
import { speechTest } from "./speech";
import { joinVoice } from "./workspacePage";

// The pages' content security policy: the web version (served by `vite preview`) and the
// support console (served by the development service) carry it in the page and as a header,
// nothing the pages do themselves breaks it, and a script slipped into them does not run.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

/** Collects the page's policy violations from its first moment. */
async function watchViolations(page: Page) {
  await page.addInitScript(() => {
    const seen: string[] = [];
    Object.assign(window, { policyViolations: seen });
    document.addEventListener("securitypolicyviolation", (event) =>
      seen.push(`${event.effectiveDirective} ${event.blockedURI}`),
    );
  });
  return () =>
    page.evaluate(
      () =>
        (window as unknown as { policyViolations: string[] }).policyViolations,
    );
}

/** The page's policy, checked to come as its meta tag first in the head and as the header. */
async function pagePolicy(page: Page, answer: Response | null) {
  const meta = page.locator('meta[http-equiv="Content-Security-Policy"]');
  const policy = await meta.getAttribute("content");
  expect(policy).toContain("script-src 'self' 'wasm-unsafe-eval';");
  expect(answer?.headers()["content-security-policy"]).toBe(
    `${policy}; frame-ancestors 'none'`,
  );
  // Before anything it governs: only the character set comes first.
  expect(
    await page.evaluate(() =>
      document.head.children[1]?.getAttribute("http-equiv"),
    ),
  ).toBe("Content-Security-Policy");
  return policy!;
}

/**
 * What a stored page or message would try if it reached the document: an inline script, an
 * inline handler and a script from a data address. Resolves once the browser has refused all
 * three, with whether any of them ran.
 */
async function injectedScriptsRan(
  page: Page,
  violations: () => Promise<string[]>,
) {
  const before = (await violations()).length;
  await page.evaluate(() => {
    Object.assign(window, { injectedRan: false });
    const inline = document.createElement("script");
    inline.textContent = "window.injectedRan = true";
    document.body.append(inline);
    const fromData = document.createElement("script");
    fromData.src = "data:text/javascript,window.injectedRan=true";
    document.body.append(fromData);
    const holder = document.createElement("div");
    holder.innerHTML =
      '<img src="/no-such-picture.png" onerror="window.injectedRan = true">';
    document.body.append(holder);
  });
  // Each is refused twice: by the header and by the page's own policy.
  await expect
    .poll(async () => (await violations()).slice(before).sort())
    .toEqual(
      [
        "script-src-attr inline",
        "script-src-elem data",
        "script-src-elem inline",
      ].flatMap((refusal) => [refusal, refusal]),
    );
  return page.evaluate(
    () => (window as unknown as { injectedRan: boolean }).injectedRan,
  );
}

speechTest(
  "the web version carries its policy in the page and as a header, signs in and talks through RNNoise and the gate without breaking it, and an injected script does not run",
  async ({ page }) => {
    const violations = await watchViolations(page);
    await page.addInitScript(() => {
      localStorage.setItem(
        "ramb-lora:audio",
        JSON.stringify({ enhancedNoiseSuppression: true, leveler: true }),
      );
      localStorage.setItem("ramb-lora:input-mode", "vad");
    });
    const policy = await pagePolicy(page, await page.goto("/"));
    expect(policy).toContain("object-src 'none'");
    expect(policy).toContain("frame-src 'none'");
    await page.getByLabel("Email").fill(seeded.alice.email);
    await page.getByLabel("Пароль").fill(seeded.alice.password);
    await page.getByRole("button", { name: "Войти", exact: true }).click();
    await expect(page.locator(".workspace")).toBeVisible();
    await joinVoice(page, "Общий");
    // The spoken phrase passes the denoiser's WebAssembly and the gate's worklet.
    await expect(
      page.locator(".room .tile.is-speaking", { hasText: "Алиса" }),
    ).toBeVisible({ timeout: 30_000 });
    await expect(
      page.getByText(/Обработка микрофона не включилась/),
    ).toHaveCount(0);
    expect(await violations()).toEqual([]);

    expect(await injectedScriptsRan(page, violations)).toBe(false);
  },
);

test("the support console carries its policy in the page and as a header, works under it, and an injected script does not run", async ({
  page,
}) => {
  const violations = await watchViolations(page);
  const [answer] = await Promise.all([
    page.waitForResponse((r) => new URL(r.url()).pathname === "/admin"),
    signInToConsole(page, support),
  ]);
  await pagePolicy(page, answer);
  await page
    .locator(".queue-item")
    .filter({ hasText: "После паузы друга стало еле слышно" })
    .click();
  const tabs = page.getByRole("tablist", { name: "Данные отчёта" });
  await tabs.getByRole("tab", { name: "Записи и файлы · 4" }).click();
  await page
    .locator(".audio-track")
    .filter({ hasText: "Микрофон без обработки" })
    .getByRole("button", { name: "Слушать" })
    .click();
  await expect(page.locator(".audio-track audio")).toBeVisible();
  await expect
    .poll(() =>
      page
        .locator(".attachment")
        .filter({ hasText: "screen.png" })
        .locator("img")
        .evaluate((i: HTMLImageElement) => i.naturalWidth),
    )
    .toBe(1);
  expect(await violations()).toEqual([]);

  expect(await injectedScriptsRan(page, violations)).toBe(false);
});
