// A program started the way the desktop tests start the client (own data
// folder, remote debugging, no sandbox, no GPU), but straight on a shared
// display, with the moment of its spawn noted on the machine's clock.
import { Client, Page, waitFor } from "../../web/e2e/desktop/harness.mjs";

// Resolves, on the page's clock (ms since the epoch), when `condition` (a page expression)
// first holds: a mutation observer checks after every change of the document, so the moment
// is the page's own, not the time of a poll from outside. `then`, an expression, runs once it
// holds, after the moment is taken.
const whenHolds = (condition, then = "") => `new Promise((resolve) => {
  const check = () => {
    if (!(${condition})) return false;
    observer.disconnect();
    resolve(performance.timeOrigin + performance.now());
    ${then};
    return true;
  };
  const observer = new MutationObserver(check);
  if (!check())
    observer.observe(document, { subtree: true, childList: true, characterData: true });
})`;

export class Launched extends Client {
  // The local page, found by origin alone: the bare window has no bridge.
  async localPage() {
    return waitFor("the local page", async () => {
      const response = await fetch(`http://127.0.0.1:${this.port}/json/list`);
      const target = (await response.json()).find(
        (t) => t.type === "page" && t.url.startsWith("app:"),
      );
      return target ? Page.connect(target.webSocketDebuggerUrl) : null;
    });
  }

  // When the local page's load event ended, in milliseconds since the epoch.
  async loadEventEnd() {
    return this.onPage(
      "the page's load event",
      "(() => { const e = performance.getEntriesByType('navigation')[0]; return e && e.loadEventEnd > 0 ? performance.timeOrigin + e.loadEventEnd : 0; })()",
    );
  }

  // When the page first showed what `condition` looks for, in milliseconds since the epoch;
  // `then` runs in the page at that moment.
  async shownAt(what, condition, { timeoutMs = 60_000, then } = {}) {
    return this.onPage(what, whenHolds(condition, then), timeoutMs);
  }

  // Evaluates `expression` on the local page until it gives a number above zero (a page
  // still loading or replaced by a navigation is asked again).
  onPage(what, expression, timeoutMs) {
    return waitFor(
      what,
      async () => {
        const page = await this.localPage();
        try {
          const value = await page.evaluate(expression);
          return typeof value === "number" && value > 0 ? value : null;
        } finally {
          page.close();
        }
      },
      timeoutMs,
    );
  }
}
