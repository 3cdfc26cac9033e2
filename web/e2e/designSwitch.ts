import type { Page, TestInfo } from "@playwright/test";

/**
 * Screenshots in both designs, switched the way another window of the app switches them
 * (the stored choice and a storage event), so components that draw each design differently
 * render that design, not only its style sheet.
 */
export async function shootRenderedDesigns(
  page: Page,
  info: TestInfo,
  name: string,
) {
  for (const design of ["classic", "v2-light"]) {
    await page.evaluate((d) => {
      localStorage.setItem("pelk:design", d);
      window.dispatchEvent(new StorageEvent("storage", { key: "pelk:design" }));
    }, design);
    // Loaders spin for ever; only the animations that end are waited for.
    await page.waitForFunction(() =>
      document
        .getAnimations()
        .every(
          (a) =>
            a.playState !== "running" ||
            a.effect?.getComputedTiming().iterations === Infinity,
        ),
    );
    await page.screenshot({ path: info.outputPath(`${name}-${design}.png`) });
  }
}

/** What a design token computes to for one property (a colour as rgb(…) or oklch(…)). */
export function tokenValue(
  page: Page,
  token: string,
  property: "color" | "backgroundColor",
): Promise<string> {
  return page.evaluate(
    ({ token, property }) => {
      const probe = document.createElement("span");
      probe.style[property] = `var(${token})`;
      document.body.append(probe);
      const value = getComputedStyle(probe)[property];
      probe.remove();
      return value;
    },
    { token, property },
  );
}
