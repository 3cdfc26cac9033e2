// What the benchmarks do in the client's workspace, as page expressions over the DevTools
// protocol (the desktop engine takes no Playwright).
import { waitFor } from "../../web/e2e/desktop/harness.mjs";
import { VOICE_CHANNEL } from "./voicePeople.mjs";

const MEMBERS_PANEL =
  "document.querySelector('aside[aria-label=\"Участники\"]')";

/** Opens the members panel when the layout has it hidden; resolves once it shows. */
export async function openMembers(launched) {
  const page = await launched.localPage();
  try {
    await page.evaluate(
      `(${MEMBERS_PANEL} || document.querySelector('.members-show')?.click(), true)`,
    );
    await waitFor("the members panel", () =>
      page.evaluate(`!!${MEMBERS_PANEL}`),
    );
  } finally {
    page.close();
  }
}

const ROOM_SHOWN = "!!document.querySelector('section.room')";
const VOICES_PLAYED = "document.querySelectorAll('audio').length";

/**
 * Double-clicks the voice channel's card; resolves once the client plays the voices of the
 * `people` - 1 others in it. The room shows its tiles before the connection stands, and on a
 * loaded machine the connection may fail (the room then closes with an error): the join is
 * tried again, as a user would, up to `attempts` times.
 */
export async function joinVoice(launched, people, attempts = 5) {
  const page = await launched.page("main");
  try {
    for (let attempt = 1; attempt <= attempts; attempt++) {
      await page.evaluate(`(() => {
        const card = [...document.querySelectorAll(".voice-card")].find((c) =>
          c.querySelector(".voice-card-name")?.textContent.includes(${JSON.stringify(VOICE_CHANNEL)}));
        card.dispatchEvent(new MouseEvent("dblclick", { bubbles: true, detail: 2 }));
        return true;
      })()`);
      await waitFor("the voice room", () => page.evaluate(ROOM_SHOWN), 60_000);
      const outcome = await waitFor(
        "the voices played or the room closed",
        async () => {
          if ((await page.evaluate(VOICES_PLAYED)) >= people - 1)
            return "joined";
          return (await page.evaluate(ROOM_SHOWN)) ? null : "failed";
        },
        120_000,
      );
      if (outcome === "joined") return attempt;
      console.log(`voice join attempt ${attempt} failed`);
    }
    throw new Error(`the voice join failed ${attempts} times`);
  } finally {
    page.close();
  }
}

/** How many voices the client plays now (0 once it is out of the room). */
export async function voicesPlayed(launched) {
  const page = await launched.page("main");
  try {
    return await page.evaluate(VOICES_PLAYED);
  } finally {
    page.close();
  }
}
