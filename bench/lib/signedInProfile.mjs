// A data folder of the client with Alice's session stored, made once per benchmark run by
// signing in through the login screen, and copied for every measured start: each start then
// finds the same stored session and the same engine profile.
import { cpSync, readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import {
  fillField,
  sleep,
  tempDir,
  waitFor,
} from "../../web/e2e/desktop/harness.mjs";
import { Launched } from "./launch.mjs";
import { PEOPLE } from "./voicePeople.mjs";

/** The workspace shows its channel map and the open text channel's messages. */
export const WORKSPACE_SHOWN =
  "!!document.querySelector('.voice-card') && !!document.querySelector('.chat-messages .message-body')";

const SESSION_KEY = "ramb-lora:session";

function holds(folder, text) {
  return readdirSync(folder, { recursive: true, withFileTypes: true }).some(
    (entry) =>
      entry.isFile() &&
      readFileSync(join(entry.parentPath ?? entry.path, entry.name)).includes(
        text,
      ),
  );
}

export async function signedInProfile({ serviceUrl, display, env }) {
  const client = new Launched({ display, env });
  await client.start();
  try {
    let page = await client.page("main");
    page.fire(
      `(localStorage.setItem("pelk:api-base", ${JSON.stringify(serviceUrl)}), localStorage.setItem("pelk:mic-setup", "done"), location.reload())`,
    );
    page.close();
    await sleep(500);
    page = await client.page("main");
    await waitFor("the login screen", () =>
      page.evaluate("!!document.querySelector('.auth-card')"),
    );
    await page.evaluate(fillField("Email", PEOPLE.alice.email));
    await page.evaluate(fillField("Пароль", PEOPLE.alice.password));
    await page.evaluate(
      "(document.querySelector('button.auth-submit').click(), true)",
    );
    await waitFor(
      "the workspace after signing in",
      () => page.evaluate(WORKSPACE_SHOWN),
      60_000,
    );
    const token = await page.evaluate(
      `JSON.parse(localStorage.getItem(${JSON.stringify(SESSION_KEY)})).token`,
    );
    page.close();
    // The engine writes the page's storage to disk some seconds later, and a stop does not
    // wait for it: the client runs until the token is in its data folder.
    await waitFor(
      "the session in the data folder",
      () => holds(client.localAppData, token),
      60_000,
    );
  } finally {
    await client.stop();
  }
  return {
    /** A fresh copy of the signed-in data folder, for one start. */
    copy() {
      const folder = tempDir("pelk-bench-signed-in-");
      cpSync(client.localAppData, folder, { recursive: true });
      return folder;
    },
    cleanup: () => client.cleanup(),
  };
}
