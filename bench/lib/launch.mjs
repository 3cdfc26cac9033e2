// A program started the way the desktop tests start the client (own data
// folder, remote debugging, no sandbox, no GPU), but straight on a shared
// display, with the moment of its spawn noted on the machine's clock.
import { Client, Page, waitFor } from "../../web/e2e/desktop/harness.mjs";

export class Launched extends Client {
  // When the local page's load event ended, in milliseconds since the epoch.
  // The bare window has no bridge, so the page is found by origin alone.
  loadEventEnd() {
    return waitFor("the page's load event", async () => {
      const response = await fetch(`http://127.0.0.1:${this.port}/json/list`);
      const target = (await response.json()).find(
        (t) => t.type === "page" && t.url.startsWith("app:"),
      );
      if (!target) return null;
      const page = await Page.connect(target.webSocketDebuggerUrl);
      try {
        return await page.evaluate(
          "(() => { const e = performance.getEntriesByType('navigation')[0]; return e && e.loadEventEnd > 0 ? performance.timeOrigin + e.loadEventEnd : 0; })()",
        );
      } finally {
        page.close();
      }
    });
  }
}
