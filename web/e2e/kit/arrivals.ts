import type { Page } from "@playwright/test";

/**
 * Starts counting elements matching `selector` that enter the page from now on, and how
 * many of them came inert and hidden from assistive technology. Ghosts live for a moment
 * only; counting them as they come does not depend on timing.
 */
export async function countArrivals(page: Page, selector: string) {
  await page.evaluate((sel) => {
    const seen = { count: 0, inert: 0 };
    (window as unknown as { arrivals: typeof seen }).arrivals = seen;
    new MutationObserver((records) => {
      for (const record of records)
        for (const node of record.addedNodes) {
          if (!(node instanceof Element) || !node.matches(sel)) continue;
          seen.count += 1;
          if (node.hasAttribute("inert") && node.ariaHidden === "true")
            seen.inert += 1;
        }
    }).observe(document.body, { childList: true, subtree: true });
  }, selector);
  return () =>
    page.evaluate(
      () =>
        (window as unknown as { arrivals: { count: number; inert: number } })
          .arrivals,
    );
}
