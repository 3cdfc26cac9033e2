import { expect, test, type Page } from "@playwright/test";
import { openGallery as open, settle } from "./gallery";

const box = (page: Page, selector: string) =>
  page.locator(selector).evaluate((el) => el.getBoundingClientRect().toJSON());

test.describe("popovers in a real page", () => {
  test("a select list opens under its trigger, chooses by keyboard and closes", async ({
    page,
  }) => {
    await open(page);
    const trigger = page.getByRole("button", { name: "Регион голоса" });
    await trigger.scrollIntoViewIfNeeded();
    await settle(page);
    await trigger.focus();
    await page.keyboard.press("ArrowDown");
    const list = page.locator(".select-list[role=listbox]");
    await expect(list).toBeVisible();
    const [t, l] = [await trigger.boundingBox(), await list.boundingBox()];
    // Within a pixel: fractional layout (scroll offsets, late font swaps) may
    // round the two boxes differently.
    expect(Math.abs(l!.y - (t!.y + t!.height + 4))).toBeLessThan(1.5);
    expect(Math.abs(l!.x - t!.x)).toBeLessThan(1.5);
    expect(l!.width).toBeGreaterThanOrEqual(t!.width - 0.5);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await expect(list).toBeHidden();
    await expect(trigger).toHaveText(/Санкт-Петербург/);
    await page.keyboard.press(" ");
    await expect(list).toBeVisible();
    await page.keyboard.press("Escape");
    await expect(list).toBeHidden();
    await expect(trigger).toBeFocused();
  });

  test("a menu near the bottom edge flips above, and its submenu stays inside the window", async ({
    page,
  }) => {
    await page.setViewportSize({ width: 900, height: 700 });
    await open(page);
    const button = page.getByRole("button", { name: "Действия с участником" });
    await button.evaluate((el) => {
      const top = el.getBoundingClientRect().top + window.scrollY;
      window.scrollTo(0, top - window.innerHeight + 40);
    });
    await settle(page);
    await button.click();
    const menu = page.getByRole("menu", { name: "Действия с участником" });
    await expect(menu).toBeVisible();
    const [b, m] = [await button.boundingBox(), await menu.boundingBox()];
    expect(m!.y + m!.height).toBeLessThanOrEqual(b!.y - 3);
    await page.getByRole("menuitem", { name: "Переместить в" }).click();
    const sub = page.getByRole("menu", { name: "Переместить в" });
    await expect(sub).toBeVisible();
    const s = (await sub.boundingBox())!;
    expect(s.x + s.width).toBeLessThanOrEqual(900 - 6);
    expect(s.y + s.height).toBeLessThanOrEqual(700 - 6);
    await expect(page.getByRole("menuitem", { name: "Лобби" })).toBeFocused();
    await page.keyboard.press("Escape");
    await expect(sub).toBeHidden();
    await expect(menu).toBeVisible();
    await page.keyboard.press("Escape");
    await expect(menu).toBeHidden();
    await expect(button).toBeFocused();
  });

  for (const [design, delay] of [
    ["classic", 450],
    ["v2-light", 700],
  ] as const) {
    test(`tooltips wait ${delay} ms under ${design}, then sweep along a toolbar at once`, async ({
      page,
    }) => {
      await open(page, design);
      const first = page.locator('[data-tip="Микрофон"]');
      await first.scrollIntoViewIfNeeded();
      await first.hover();
      const shownAt = await page.evaluate(
        () =>
          new Promise<number>((resolve) => {
            const start = performance.now();
            new MutationObserver((_, obs) => {
              if (document.querySelector(".tooltip:not(.is-leaving)")) {
                obs.disconnect();
                resolve(performance.now() - start);
              }
            }).observe(document.body, { childList: true });
          }),
      );
      expect(shownAt).toBeGreaterThan(delay - 150);
      const tip = page.locator(".tooltip:not(.is-leaving)");
      await expect(tip).toHaveText("Микрофон");
      // Measured where it rests: its entering rise may still run on a busy machine.
      await tip.evaluate((node) =>
        Promise.all(node.getAnimations().map((a) => a.finished)),
      );
      const [a, t] = [await first.boundingBox(), await tip.boundingBox()];
      // A 6px gap, within sub-pixel rounding.
      expect(Math.abs(a!.y - (t!.y + t!.height) - 6)).toBeLessThan(1);
      expect(
        Math.abs(t!.x + t!.width / 2 - (a!.x + a!.width / 2)),
      ).toBeLessThan(1.5);
      // The next tip along needs no wait of its own: it is there two frames after the
      // pointer arrives, where the delay would still hold it back.
      await page.locator('[data-tip="Звук"]').hover();
      const swept = await page.evaluate(
        () =>
          new Promise<string | null>((resolve) =>
            requestAnimationFrame(() =>
              requestAnimationFrame(() =>
                resolve(
                  document.querySelector(".tooltip:not(.is-leaving)")
                    ?.textContent ?? null,
                ),
              ),
            ),
          ),
      );
      expect(swept).toBe("Звук");
    });
  }

  test("cut text shows its whole text as a tip, but not inside data-tip-off", async ({
    page,
  }) => {
    await open(page);
    const cut = page.locator(".gallery-cut").first();
    await cut.scrollIntoViewIfNeeded();
    await cut.hover();
    await expect(page.locator(".tooltip")).toHaveText(
      "Очень длинное название голосового канала для проверки подсказки",
    );
    await page.mouse.move(1, 1);
    await page.waitForTimeout(700);
    await page.locator(".gallery-cut").nth(1).hover();
    await page.waitForTimeout(700);
    await expect(page.locator(".tooltip")).toHaveCount(0);
  });

  test("a badge card explains the badge after a short rest and leaves with the pointer", async ({
    page,
  }) => {
    await open(page);
    const mark = page.getByRole("img", {
      name: "бейдж: Рейд-лидер, от сообщества",
    });
    await mark.scrollIntoViewIfNeeded();
    await mark.hover();
    const card = page.locator(".badge-card");
    await expect(card).toBeVisible();
    await expect(card).toContainText("Бейдж сообщества «Вечерний рейд»");
    expect(
      await card.evaluate((el) => getComputedStyle(el).borderTopColor),
    ).toBe("rgb(231, 167, 58)");
    await page.mouse.move(1, 1);
    await expect(card).toHaveCount(0);
  });
});

test.describe("people and badges look", () => {
  for (const design of ["classic", "v2-light"] as const) {
    test(`avatars, status dots and badges under ${design}`, async ({
      page,
    }) => {
      await open(page, design);
      const loaded = await page.evaluate(async () => {
        const imgs = [
          ...document.querySelectorAll<HTMLImageElement>(".avatar img"),
        ];
        await Promise.all(
          imgs.map((i) =>
            i.complete ? null : new Promise((r) => (i.onload = i.onerror = r)),
          ),
        );
        return imgs.every((i) => i.naturalWidth > 0);
      });
      expect(loaded).toBe(true);
      expect(await box(page, ".avatar.is-speaking")).toMatchObject({
        width: 36,
        height: 36,
      });
      for (const title of ["Аватары и статусы", "Бейджи"]) {
        const section = page.locator("section", {
          has: page.getByRole("heading", { name: title }),
        });
        await section.screenshot({
          path: `/tmp/pelk-kit-${design}-${title.split(" ")[0]}.png`,
        });
      }
    });
  }
});
