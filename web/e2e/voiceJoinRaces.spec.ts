import { expect, test, type Page, type Route } from "@playwright/test";
import { resetServices, seeded } from "./serviceControl";
import { createServer } from "node:http";
import type { Socket } from "node:net";
import { freePort, startVoiceStack } from "./voiceStack.mjs";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// A person quicker than the network, on the page users load: a join switched to another
// channel or cancelled while the media library downloads, while the room connects or just
// after, and a failover whose first move fails. The channel map as another member sees it
// (fed by the media servers' reports) says where the person really is.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const room = (page: Page, name: string) =>
  page.getByRole("region", { name: `Голосовой канал «${name}»` });

/** The texts of every strip and toast the page shows from now on, in order. */
async function recordNotices(page: Page): Promise<() => Promise<string[]>> {
  await page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as { notices: string[] }).notices = seen;
    const note = () => {
      for (const node of document.querySelectorAll(
        ".top-strips .strip-text, .toasts .toast, [role=alert]",
      )) {
        const text = node.textContent ?? "";
        if (text && !seen.includes(text)) seen.push(text);
      }
    };
    new MutationObserver(note).observe(document.body, {
      subtree: true,
      childList: true,
      characterData: true,
    });
  });
  return () =>
    page.evaluate(() => (window as unknown as { notices: string[] }).notices);
}

/** Something held open until the test lets it go; `reached` settles when it was asked for. */
function holder() {
  let release = () => {};
  let reach = () => {};
  const released = new Promise<void>((resolve) => (release = resolve));
  const reached = new Promise<void>((resolve) => (reach = resolve));
  return { released, reached, release, reach };
}

type Moment = "library" | "connecting" | "connected";

/**
 * Holds the first join at a moment: the media library's download, or the first signalling
 * connection to a media server (later ones pass at once). "connected" holds nothing; the
 * test acts as soon as the first signalling connection is through.
 */
async function holdAt(page: Page, moment: Moment) {
  const hold = holder();
  if (moment === "library") {
    await page.route("**/assets/livekitRoom-*.js", async (route: Route) => {
      hold.reach();
      await hold.released;
      await route.continue();
    });
    return hold;
  }
  let first = true;
  await page.routeWebSocket(/\/rtc\b/, async (ws) => {
    const mine = first;
    first = false;
    if (mine && moment === "connecting") {
      hold.reach();
      await hold.released;
    }
    ws.connectToServer();
    if (mine && moment === "connected") hold.reach();
  });
  if (moment === "connected") hold.release();
  return hold;
}

async function aliceAndBoris(browser: Parameters<typeof signedIn>[0]) {
  const alice = await signedIn(browser, seeded.alice);
  // A remembered microphone: the join first reads the device list, which on a fresh page
  // waits for the media library.
  await alice.evaluate(() =>
    localStorage.setItem("ramb-lora:input-device", "default"),
  );
  const boris = await signedIn(browser, seeded.boris);
  return { alice, boris };
}

/** Boris's channel map shows Alice in `where` and, from then on, nowhere else. */
async function seenOnlyIn(boris: Page, where: string) {
  for (const name of [
    where,
    ...["Общий", "На двоих"].filter((n) => n !== where),
  ])
    await expect(
      voiceCard(boris, name).locator(".voice-person", { hasText: "Алиса" }),
    ).toHaveCount(name === where ? 1 : 0, { timeout: 20_000 });
}

/** Alice double-clicks «Общий» and the join is held at the moment. */
async function joinHeld(
  browser: Parameters<typeof signedIn>[0],
  moment: Moment,
) {
  const { alice, boris } = await aliceAndBoris(browser);
  const notices = await recordNotices(alice);
  const hold = await holdAt(alice, moment);
  await voiceCard(alice, "Общий").dblclick();
  await hold.reached;
  return { alice, boris, notices, hold };
}

const MOMENTS: Moment[] = ["library", "connecting", "connected"];

for (const moment of MOMENTS) {
  test(`a join switched to another channel (${moment}) ends in exactly that channel, for everyone`, async ({
    browser,
  }) => {
    test.setTimeout(120_000);
    const { alice, boris, notices, hold } = await joinHeld(browser, moment);
    await voiceCard(alice, "На двоих").dblclick();
    hold.release();

    await expect(room(alice, "На двоих")).toBeVisible();
    await seenOnlyIn(boris, "На двоих");
    await expect(room(alice, "Общий")).toHaveCount(0);
    await expect(voiceCard(alice, "Общий")).not.toHaveClass(/is-here/);
    expect(await notices()).toEqual([]);
  });

  test(`a join cancelled (${moment}) ends in no room and shows no error`, async ({
    browser,
  }) => {
    test.setTimeout(120_000);
    const { alice, boris, notices, hold } = await joinHeld(browser, moment);
    await alice
      .getByRole("button", {
        name: /Выйти из голоса|Отменить подключение|Отключиться от голоса/,
      })
      .click();
    hold.release();

    await expect(room(alice, "Общий")).toHaveCount(0);
    await expect(voiceCard(alice, "Общий")).not.toHaveClass(/is-here/);
    // A join afterwards settles where she is: the cancelled one left nothing behind.
    await voiceCard(alice, "На двоих").dblclick();
    await expect(room(alice, "На двоих")).toBeVisible();
    await seenOnlyIn(boris, "На двоих");
    expect(await notices()).toEqual([]);
  });
}

/**
 * A media server that answers the service's probe once, then refuses the client's signalling
 * connection and goes away: the move the service sends the client on fails.
 */
async function failingOnce(): Promise<{ url: string; close: () => void }> {
  const port = await freePort();
  const sockets = new Set<Socket>();
  const server = createServer((_req, res) => {
    res.writeHead(200, { "Access-Control-Allow-Origin": "*" });
    res.end("OK");
  });
  const close = () => {
    server.close();
    for (const socket of sockets) socket.destroy();
  };
  server.on("connection", (socket) => sockets.add(socket));
  server.on("upgrade", (_req, socket) => {
    socket.destroy();
    close();
  });
  await new Promise<void>((resolve) =>
    server.listen(port, "127.0.0.1", resolve),
  );
  return { url: `ws://127.0.0.1:${port}`, close };
}

// The server goes away while the join still sends the microphone: the recovery owns the room
// from the moment it is up, so the lost publish says nothing and the voice view stays.
test("a failover whose first move fails shows reconnecting throughout, never the empty workspace", async ({
  browser,
}) => {
  test.setTimeout(180_000);
  const decoy = await failingOnce();
  const stack = await startVoiceStack({
    serviceMedia: ([first, ...rest]: string[]) => [first, decoy.url, ...rest],
  });
  try {
    const alice = await signedIn(browser, seeded.alice, stack.serviceUrl);
    await voiceCard(alice, "Общий").dblclick();
    await expect(voiceCard(alice, "Общий").locator(".voice-person")).toHaveText(
      ["Алиса"],
      { timeout: 30_000 },
    );
    await alice.evaluate(() => {
      const seen: string[] = [];
      (window as unknown as { roomGone: string[] }).roomGone = seen;
      new MutationObserver(() => {
        if (!document.querySelector("section.room"))
          seen.push(
            `room gone: ${document.querySelector(".main-area")?.textContent?.slice(0, 300)}`,
          );
      }).observe(document.body, { subtree: true, childList: true });
    });
    const notices = await recordNotices(alice);

    stack.crashMedia(0);
    await expect
      .poll(notices, { timeout: 120_000 })
      .toEqual(expect.arrayContaining(["Связь вернулась"]));
    expect(await notices()).toContain("Голос переподключается…");
    // The microphone lost with the server is the recovery's, not a failure to show.
    expect(
      (await notices()).filter((text) => text.includes("микрофон")),
    ).toEqual([]);
    expect(
      await alice.evaluate(
        () => (window as unknown as { roomGone: string[] }).roomGone,
      ),
    ).toEqual([]);
    await expect(voiceCard(alice, "Общий").locator(".voice-person")).toHaveText(
      ["Алиса"],
      { timeout: 30_000 },
    );
  } finally {
    stack.stop();
    decoy.close();
  }
});
