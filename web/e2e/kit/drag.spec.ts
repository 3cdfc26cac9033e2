import { expect, test, type Locator, type Page } from "@playwright/test";
import { openGallery, settle } from "./gallery";

// The pointer drag engine in the gallery's drag section, driven by a real mouse.

const centre = async (locator: Locator) => {
  const box = (await locator.boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
};

async function openDragSection(page: Page) {
  await page.setViewportSize({ width: 1280, height: 900 });
  await openGallery(page, "v2-light");
  const section = page.locator(".gallery-section", {
    has: page.getByRole("heading", { name: "Перетаскивание" }),
  });
  await section.evaluate((el) => el.scrollIntoView({ block: "start" }));
  await settle(page);
  return {
    lobby: page.getByRole("listbox", { name: "Лобби" }),
    raid: page.getByRole("listbox", { name: "Рейд" }),
    channels: page.getByRole("list", { name: "Все каналы" }),
  };
}

async function pressOn(page: Page, locator: Locator) {
  const at = await centre(locator);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  return at;
}

test.describe("dragging in the gallery", () => {
  test("carries the selected people with a card and a count bubble, and the release clicks nothing", async ({
    page,
  }, testInfo) => {
    const { lobby, raid } = await openDragSection(page);
    await lobby.getByRole("option", { name: "Анна" }).click();
    await lobby.getByRole("option", { name: "Вера" }).click();

    const from = await pressOn(
      page,
      lobby.getByRole("option", { name: "Вера" }),
    );
    const to = await centre(raid);
    await page.mouse.move(from.x + 3, from.y, { steps: 2 });
    await expect(page.locator(".drag-card")).toHaveCount(0);
    await page.mouse.move(to.x, to.y, { steps: 12 });

    const card = page.locator(".drag-card");
    await expect(card).toBeVisible();
    await expect(card.locator(".drag-count")).toHaveText("2");
    await expect(page.locator("body")).toHaveClass(/is-dragging/);
    await expect(raid.locator("xpath=..")).toHaveClass(/is-over/);
    const cardBox = (await card.locator(".drag-card-face").boundingBox())!;
    expect(Math.abs(cardBox.y + cardBox.height / 2 - to.y)).toBeLessThan(2);
    await page.screenshot({
      path: testInfo.outputPath("drag-card.png"),
      clip: {
        x: to.x - 220,
        y: to.y - 120,
        width: 440,
        height: 240,
      },
    });

    await page.mouse.up();
    await expect(raid.getByRole("option")).toHaveText(["Дина", "Анна", "Вера"]);
    await expect(lobby.getByRole("option")).toHaveText(["Борис", "Глеб"]);
    // The click that ended the drag was swallowed: nothing got selected by it.
    await expect(page.locator(".gallery-person.is-selected")).toHaveCount(0);
    await expect(page.locator("body")).not.toHaveClass(/is-dragging/);
    await expect(card).toHaveCount(0);
  });

  test("a refusing target keeps the people where they were and says why", async ({
    page,
  }) => {
    const { lobby } = await openDragSection(page);
    await pressOn(page, lobby.getByRole("option", { name: "Борис" }));
    const locked = await centre(
      page.locator(".gallery-drop", { hasText: "Закрытый" }),
    );
    await page.mouse.move(locked.x, locked.y, { steps: 10 });
    await page.mouse.up();
    await expect(page.locator(".toast")).toHaveText(
      /Закрытый канал никого не принимает/,
    );
    await expect(lobby.getByRole("option", { name: "Борис" })).toBeVisible();
  });

  test("Escape calls the drag off without reaching the page", async ({
    page,
  }) => {
    const { lobby, raid } = await openDragSection(page);
    await page.evaluate(() => {
      (window as unknown as { escapes: number }).escapes = 0;
      window.addEventListener("keydown", (e) => {
        if (e.key === "Escape")
          (window as unknown as { escapes: number }).escapes += 1;
      });
    });
    await pressOn(page, lobby.getByRole("option", { name: "Глеб" }));
    const to = await centre(raid);
    await page.mouse.move(to.x, to.y, { steps: 8 });
    await page.keyboard.press("Escape");
    await expect(page.locator("body")).not.toHaveClass(/is-dragging/);
    await page.mouse.up();
    await expect(lobby.getByRole("option", { name: "Глеб" })).toBeVisible();
    expect(
      await page.evaluate(
        () => (window as unknown as { escapes: number }).escapes,
      ),
    ).toBe(0);
  });

  test("resting near the bottom of a long list scrolls it to its end, and the drop lands there", async ({
    page,
  }) => {
    const { lobby, channels } = await openDragSection(page);
    await pressOn(page, lobby.getByRole("option", { name: "Анна" }));
    const box = (await channels.boundingBox())!;
    const rest = { x: box.x + box.width / 2, y: box.y + box.height - 10 };
    await page.mouse.move(rest.x, rest.y, { steps: 12 });
    const end = () =>
      channels.evaluate(
        (el) => el.scrollHeight - el.clientHeight - el.scrollTop,
      );
    await expect.poll(end, { timeout: 10_000 }).toBeLessThan(1);
    const under = await page.evaluate(
      ({ x, y }) =>
        document.elementFromPoint(x, y)?.getAttribute("data-drop-key"),
      rest,
    );
    expect(under).toMatch(/^Канал (39|40)$/);
    await page.mouse.up();
    await expect(
      channels.getByRole("listitem").filter({ hasText: `${under} · 1` }),
    ).toBeVisible();
  });
});
