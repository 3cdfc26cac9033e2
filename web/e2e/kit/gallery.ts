import { expect, type Page } from "@playwright/test";
import { harnessPort } from "../env";

export type Design = "classic" | "v2-light";

// The kit's development gallery, served as source by the harness server.
const galleryUrl = (design: Design) =>
  `http://127.0.0.1:${harnessPort}/kit/gallery/gallery.html?design=${design}`;

export async function openGallery(page: Page, design: Design = "classic") {
  await page.goto(galleryUrl(design));
  await expect(
    page.getByRole("heading", { name: /Списки, меню/ }),
  ).toBeVisible();
  await page.evaluate(() => document.fonts.ready);
}

// A scroll event arrives a frame after the scroll; let it pass before acting.
export const settle = (page: Page) =>
  page.evaluate(
    () =>
      new Promise((resolve) =>
        requestAnimationFrame(() => requestAnimationFrame(resolve)),
      ),
  );
