// The main page and the overlay page of the real binary talking through the shell: the voice
// room's button opens the overlay, which shows who is in the room and whose switches act on
// the main page's voice; and
// the shell's "open-feedback" event opens the problem report on the main page.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startVoiceStack } from "../voiceStack.mjs";
import { Client, loginPageAt, signInThroughForm, waitFor } from "./harness.mjs";

let stack;
let client;
let main;
after(async () => {
  await client?.stop();
  client?.cleanup();
  await stack?.stop();
});

const text = (page, selector) =>
  page.evaluate(
    `[...document.querySelectorAll(${JSON.stringify(selector)})].map((e) => e.textContent.trim())`,
  );

const clickButton = (page, label) =>
  page.evaluate(`(() => {
    const button = [...document.querySelectorAll("button")]
      .find((b) => b.textContent.trim() === ${JSON.stringify(label)});
    if (!button) return false;
    button.click();
    return true;
  })()`);

const OVERLAY_BUTTON = "Окно «в игре»";

const clickLabelled = (page, label) =>
  page.evaluate(`(() => {
    const button = document.querySelector(${JSON.stringify(`button[aria-label="${label}"]`)});
    if (!button) return false;
    button.click();
    return true;
  })()`);

const overlayPressed = (state) =>
  main.evaluate(
    `document.querySelector(${JSON.stringify(`button[aria-label="${OVERLAY_BUTTON}"]`)})?.getAttribute("aria-pressed") === ${JSON.stringify(state)}`,
  );

before(async () => {
  stack = await startVoiceStack({ mediaServers: 1 });
  client = new Client({
    env: {
      QTWEBENGINE_CHROMIUM_FLAGS: [
        "--disable-gpu",
        "--allow-loopback-in-peer-connection",
        "--use-fake-device-for-media-stream",
      ].join(" "),
    },
  });
  await client.start();
  main = await loginPageAt(client, stack.serviceUrl);
});

test("the room's button opens the overlay, which lists the voice room sent by the main page, and its mic button mutes the main page's microphone", async () => {
  await signInThroughForm(main, "alice@pelk.test", "alice-pass-1");
  await waitFor("the workspace", () =>
    main.evaluate("!!document.querySelector('.voice-card')"),
  );
  await main.evaluate(`(() => {
    const card = [...document.querySelectorAll(".voice-card")]
      .find((c) => c.querySelector(".voice-card-name")?.textContent.includes("Общий"));
    card.dispatchEvent(new MouseEvent("dblclick", { bubbles: true, detail: 2 }));
    return true;
  })()`);
  await waitFor("the voice room", () =>
    main.evaluate("!!document.querySelector('section.room')"),
  );
  await waitFor("the microphone on", () =>
    main.evaluate(
      `[...document.querySelectorAll("button")].some((b) => (b.getAttribute("aria-label") || b.textContent.trim()) === "Выключить микрофон")`,
    ),
  );

  // The room's own button opens the overlay and then shows itself pressed.
  assert.equal(await clickLabelled(main, OVERLAY_BUTTON), true);
  await waitFor("the overlay button pressed", () => overlayPressed("true"));
  const overlay = await client.page("overlay");
  // The overlay asks for the state as soon as it listens; the main page answers.
  const members = await waitFor("the members in the overlay", async () => {
    const rows = await text(overlay, ".overlay-member");
    return rows.length > 0 ? rows : null;
  });
  assert.deepEqual(members, ["Алиса (вы)"]);
  assert.deepEqual(await text(overlay, ".overlay-actions .button"), [
    "Мик. вкл",
    "Звук вкл",
  ]);

  assert.equal(await clickButton(overlay, "Мик. вкл"), true);
  await waitFor("the main page's microphone off", () =>
    main.evaluate(
      `[...document.querySelectorAll("button")].some((b) => (b.getAttribute("aria-label") || b.textContent.trim()) === "Включить микрофон")`,
    ),
  );
  assert.equal(await clickLabelled(main, OVERLAY_BUTTON), true);
  await waitFor("the overlay button released", () => overlayPressed("false"));
  overlay.close();
});

test("the shell's open-feedback event opens the problem report on the main page", async () => {
  assert.equal(
    await main.evaluate(
      "!!document.querySelector('[role=dialog]')?.textContent.includes('Сообщить о проблеме')",
    ),
    false,
  );
  // The same delivery the tray's report item uses: an event addressed to the main window.
  await main.evaluate(`window.__PELK__.emitTo("main", "open-feedback", null)`);
  await waitFor("the report form", () =>
    main.evaluate(
      `[...document.querySelectorAll("[role=dialog]")].some((d) => d.textContent.includes("Что случилось?"))`,
    ),
  );
});
