import { expect, test } from "@playwright/test";
import { shootRenderedDesigns, tokenValue } from "./designSwitch";
import { scriptShell } from "./scriptedShell";
import { workspacePage } from "./workspacePage";

// The overlay page as the shell's "overlay" window shows it (the shell scripted), fed the
// state the main page would push: who speaks, and whose microphone or sound is off.

test("speakers light up in the design's speaking colour, and the title drags the window", async ({
  page,
}, info) => {
  await page.setViewportSize({ width: 280, height: 240 });
  await scriptShell(page, null, { label: "overlay" });
  await page.goto(workspacePage);
  const overlay = page.getByRole("main", { name: "В игре" });
  await expect(overlay).toContainText("Ожидание голосового канала…");
  await page.evaluate(() =>
    (
      window as unknown as { __shellEmit(e: string, p: unknown): void }
    ).__shellEmit("overlay-state", {
      members: [
        {
          identity: "a",
          name: "Алиса",
          isSpeaking: true,
          micEnabled: true,
          deafened: false,
          isLocal: true,
        },
        {
          identity: "b",
          name: "Борис",
          isSpeaking: false,
          micEnabled: false,
          deafened: false,
          isLocal: false,
        },
      ],
      micEnabled: true,
      deafened: false,
      pttMode: false,
    }),
  );
  await expect(overlay.locator(".overlay-member")).toHaveText([
    "Алиса (вы)",
    "Борис",
  ]);
  await expect(overlay.getByText("В игре", { exact: true })).toHaveAttribute(
    "data-drag-region",
  );

  for (const design of ["classic", "v2-light"]) {
    await page.evaluate((d) => {
      localStorage.setItem("pelk:design", d);
      window.dispatchEvent(new StorageEvent("storage", { key: "pelk:design" }));
    }, design);
    // The dot of the speaker takes the design's speaking colour; a silent one does not.
    const speaking = await tokenValue(
      page,
      "--color-speaking",
      "backgroundColor",
    );
    const dots = await page
      .locator(".overlay-dot")
      .evaluateAll((all) =>
        all.map((dot) => getComputedStyle(dot).backgroundColor),
      );
    expect(dots[0]).toBe(speaking);
    expect(dots[1]).not.toBe(speaking);
  }
  await shootRenderedDesigns(page, info, "overlay");
});
