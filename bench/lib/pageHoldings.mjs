// What a page holds outside its JS heap that grows by the event, counted in the live page:
// the engine's DOM counters, performance entries by type, the chat's nodes and images, and
// the console messages the page has written (counted as they come, since the engine keeps
// them for the inspector). `--probe` of `renderer-allocators.mjs` reads it at every dump.

/**
 * Starts counting console messages of `page`; answers read() -> { name: count } and
 * consoleTexts() -> [[text, count]], the messages by their opening words, most written first.
 */
export async function pageHoldings(page) {
  const cdp = await page.context().newCDPSession(page);
  let consoleMessages = 0;
  const texts = new Map();
  page.on("console", (message) => {
    consoleMessages += 1;
    const text = `${message.type()}: ${message.text().slice(0, 100)}`;
    texts.set(text, (texts.get(text) ?? 0) + 1);
  });
  return {
    consoleTexts: () => [...texts].sort((a, b) => b[1] - a[1]),
    async read() {
      const dom = await cdp.send("Memory.getDOMCounters");
      const inPage = await page.evaluate(() => {
        const byType = {};
        for (const entry of performance.getEntries())
          byType[entry.entryType] = (byType[entry.entryType] ?? 0) + 1;
        const chat = document.querySelector(".chat-messages");
        let textNodes = 0;
        if (chat) {
          const walker = document.createTreeWalker(chat, NodeFilter.SHOW_TEXT);
          while (walker.nextNode()) textNodes += 1;
        }
        return {
          ...Object.fromEntries(
            Object.entries(byType).map(([type, n]) => [`perf ${type}`, n]),
          ),
          elements: document.getElementsByTagName("*").length,
          "chat messages": document.querySelectorAll(".chat-messages .message")
            .length,
          "chat text nodes": textNodes,
          images: document.images.length,
          "audio elements": document.querySelectorAll("audio").length,
          animations: document.getAnimations().length,
          "style sheets": document.styleSheets.length,
        };
      });
      return {
        documents: dom.documents,
        nodes: dom.nodes,
        "js listeners": dom.jsEventListeners,
        ...inPage,
        "console messages": consoleMessages,
      };
    },
  };
}
