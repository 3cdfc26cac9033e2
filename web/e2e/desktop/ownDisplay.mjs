// Clients of one test file on one X display of their own, for tests that look
// at the windows with X tools; stopped and cleaned up when the file ends.
import { after } from "node:test";
import { Client } from "./harness.mjs";
import { startDisplay } from "./display.mjs";

// defaults: options every client of the file gets (env is merged).
export function onOwnDisplay(defaults = {}) {
  const clients = [];
  let starting = null;
  const own = {
    display: null,
    // The display, started with the file's first client.
    async ready() {
      starting ??= startDisplay().then((display) => (own.display = display));
      return starting;
    },
    // A client on the display (once ready), not started yet.
    client(options = {}) {
      const env = { ...defaults.env, ...options.env };
      const client = new Client({
        ...defaults,
        display: own.display.name,
        ...options,
        env,
      });
      clients.push(client);
      return client;
    },
    async started(options = {}) {
      await own.ready();
      const client = own.client(options);
      await client.start();
      return client;
    },
  };
  after(async () => {
    for (const client of clients) {
      await client.stop();
      client.cleanup();
    }
    (await starting)?.stop();
  });
  return own;
}
