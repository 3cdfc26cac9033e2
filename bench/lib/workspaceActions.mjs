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

/** Double-clicks the voice channel's card; resolves once the room shows `people` tiles. */
export async function joinVoice(launched, people) {
  const page = await launched.localPage();
  try {
    await page.evaluate(`(() => {
      const card = [...document.querySelectorAll(".voice-card")].find((c) =>
        c.querySelector(".voice-card-name")?.textContent.includes(${JSON.stringify(VOICE_CHANNEL)}));
      card.dispatchEvent(new MouseEvent("dblclick", { bubbles: true, detail: 2 }));
      return true;
    })()`);
    await waitFor(
      "the voice room with everyone in it",
      () =>
        page.evaluate(
          `document.querySelectorAll('section.room .tile').length >= ${people}`,
        ),
      60_000,
    );
  } finally {
    page.close();
  }
}
