import type { Page, TestInfo } from "@playwright/test";

/** Screenshots of the page in both designs, to be looked at: <name>-classic, <name>-v2-light. */
export async function shootBothDesigns(
  page: Page,
  info: TestInfo,
  name: string,
) {
  for (const design of ["classic", "v2-light"]) {
    await page.evaluate(
      (d) => document.documentElement.setAttribute("data-design", d),
      design,
    );
    // A design change replays the layout's motion; the picture is of where it ends.
    await page.waitForFunction(() =>
      document.getAnimations().every((a) => a.playState !== "running"),
    );
    await page.screenshot({ path: info.outputPath(`${name}-${design}.png`) });
  }
}
