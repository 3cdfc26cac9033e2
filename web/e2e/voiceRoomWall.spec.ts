import { expect, type Page } from "@playwright/test";
import { resetServices, seeded } from "./serviceControl";
import { speechTest as test } from "./speech";
import { closePersonContexts, joinVoice, signedIn } from "./workspacePage";

// The chat wall of the trial design in a voice room on the page users load: only the
// "rooms" wall draws its pattern there, over the whole free space of the room.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

/** The room's pattern layer and how far the room reaches compared with its column. */
const roomWall = (page: Page) =>
  page.evaluate(() => {
    const room = document.querySelector(".room")!;
    const pattern = getComputedStyle(room, "::before");
    return {
      drawn: pattern.content !== "none" && pattern.maskImage.includes("url("),
      bottomGap:
        room.parentElement!.getBoundingClientRect().bottom -
        room.getBoundingClientRect().bottom,
    };
  });

test("the rooms wall fills the voice room with the pattern; the other walls leave it plain", async ({
  browser,
}, info) => {
  const alice = await signedIn(browser, seeded.alice);
  await alice.evaluate(() => localStorage.setItem("pelk:design", "v2-light"));
  await alice.reload();
  await joinVoice(alice, "Общий");
  await expect(alice.locator(".room .tile")).toHaveText([/Алиса/]);
  // The picture is of the room as it stays, not of its connecting moment.
  await expect(alice.locator(".room .tile")).not.toContainText("Подключается", {
    timeout: 30_000,
  });

  for (const [wall, drawn] of [
    ["rooms", true],
    ["edge", false],
    ["plates", false],
    ["plain", false],
    ["off", false],
  ] as const) {
    await alice.evaluate(
      (id) => document.documentElement.setAttribute("data-wall", id),
      wall,
    );
    const shown = await roomWall(alice);
    expect(shown.drawn, wall).toBe(drawn);
    if (drawn) {
      expect(shown.bottomGap, "the room reaches the bottom").toBeLessThan(1);
      await alice.screenshot({
        path: info.outputPath(`voice-room-${wall}.png`),
      });
    }
  }
});
