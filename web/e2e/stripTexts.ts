import type { Page } from "@playwright/test";

type Noted = { stripTexts: string[] };

/**
 * Starts writing down every text the main area's top strips show, in order: a back line
 * shows for under two seconds, too short to be sure a poll sees it. Returns the reader.
 */
export async function recordStripTexts(
  page: Page,
): Promise<() => Promise<string[]>> {
  await page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as Noted).stripTexts = seen;
    const note = () => {
      for (const node of document.querySelectorAll(
        ".main-area > .top-strips .strip-text",
      )) {
        const text = node.textContent ?? "";
        if (!seen.includes(text)) seen.push(text);
      }
    };
    new MutationObserver(note).observe(document.body, {
      subtree: true,
      childList: true,
      characterData: true,
    });
  });
  return () => page.evaluate(() => (window as unknown as Noted).stripTexts);
}
