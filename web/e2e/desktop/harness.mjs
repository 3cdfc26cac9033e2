// Starts the real desktop binary under Xvfb with its own data folder and
// drives its pages over the Chrome DevTools Protocol (raw CDP: Playwright's
// connectOverCDP does not work with this web engine).
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, existsSync, rmSync } from "node:fs";
import { freePort } from "../voiceStack.mjs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after } from "node:test";
import WebSocket from "ws";

const here = import.meta.dirname;
export const binary =
  process.env.PELK_BINARY ?? resolve(here, "../../../build/test-variant/pelk");
export const identifier = process.env.PELK_IDENTIFIER ?? "ru.pelk.desktop.app";

export { freePort };

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function tempDir(prefix) {
  return mkdtempSync(join(tmpdir(), prefix));
}

export async function waitFor(what, probe, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  let last;
  while (Date.now() < deadline) {
    try {
      const value = await probe();
      if (value) return value;
    } catch (error) {
      last = error;
    }
    await sleep(100);
  }
  throw new Error(
    `timed out waiting for ${what}${last ? `: ${last.message}` : ""}`,
  );
}

const PAGE_START_MS = 60_000;

// program: the binary to start (the client by default); display: an X
// display to use instead of a fresh Xvfb of its own.
export class Client {
  constructor({
    localAppData,
    env = {},
    args = [],
    program = binary,
    display,
  } = {}) {
    this.localAppData = localAppData ?? tempDir("pelk-la-");
    this.dataDir = join(this.localAppData, identifier);
    this.env = env;
    this.args = args;
    this.program = program;
    this.display = display;
    this.output = "";
  }

  get xdgDataHome() {
    return join(this.localAppData, "xdg-data");
  }

  get xdgConfigHome() {
    return join(this.localAppData, "xdg-config");
  }

  get journalPath() {
    return join(this.dataDir, "logs", "journal.log");
  }

  journal() {
    if (!existsSync(this.journalPath)) return [];
    return readFileSync(this.journalPath, "utf8")
      .split("\n")
      .filter(Boolean)
      .map((line) => JSON.parse(line));
  }

  async start() {
    this.port = await freePort();
    const [command, args] = this.display
      ? [this.program, this.args]
      : [
          "xvfb-run",
          ["-a", "-s", "-screen 0 1280x800x24", this.program, ...this.args],
        ];
    this.spawnedAt = performance.timeOrigin + performance.now();
    this.process = spawn(command, args, {
      detached: true,
      env: {
        ...process.env,
        ...(this.display ? { DISPLAY: this.display } : {}),
        LOCALAPPDATA: this.localAppData,
        // The link registration and the window-geometry file go here, never
        // into the real home.
        XDG_DATA_HOME: this.xdgDataHome,
        XDG_CONFIG_HOME: this.xdgConfigHome,
        QTWEBENGINE_DISABLE_SANDBOX: "1",
        QTWEBENGINE_CHROMIUM_FLAGS: "--disable-gpu",
        QTWEBENGINE_REMOTE_DEBUGGING: String(this.port),
        ...this.env,
      },
    });
    this.exited = new Promise((resolveExit) =>
      this.process.on("exit", (code, signal) => resolveExit({ code, signal })),
    );
    this.process.stdout.on("data", (d) => (this.output += d));
    this.process.stderr.on("data", (d) => (this.output += d));
    return this;
  }

  async page(label = "main") {
    const target = await waitFor(
      `the ${label} page`,
      async () => {
        const response = await fetch(`http://127.0.0.1:${this.port}/json/list`);
        const targets = await response.json();
        for (const t of targets.filter(
          (t) => t.type === "page" && t.url.startsWith("app:"),
        )) {
          const page = await Page.connect(t.webSocketDebuggerUrl);
          const ready = await page
            .evaluate(
              "document.readyState === 'complete' && window.__PELK__?.window.label",
            )
            .catch(() => null);
          if (ready === label) return page;
          page.close();
        }
        return null;
      },
      // The web engine's first start takes seconds when other clients start beside it on a
      // busy machine; this only bounds a client that never comes up.
      PAGE_START_MS,
    );
    return target;
  }

  async stop() {
    if (this.process.exitCode === null && this.process.signalCode === null) {
      try {
        process.kill(-this.process.pid, "SIGTERM");
      } catch {
        // already gone
      }
      await Promise.race([this.exited, sleep(5000)]);
      try {
        process.kill(-this.process.pid, "SIGKILL");
      } catch {
        // already gone
      }
    }
  }

  cleanup() {
    rmSync(this.localAppData, { recursive: true, force: true });
  }
}

// Clients of one test file, stopped and cleaned up when the file ends.
// defaults: options every client of the file gets (env is merged).
export function clientPool(defaults = {}) {
  const clients = [];
  after(async () => {
    for (const client of clients) {
      await client.stop();
      client.cleanup();
    }
  });
  return {
    track(client) {
      clients.push(client);
      return client;
    },
    async started(options = {}) {
      const env = { ...defaults.env, ...options.env };
      const client = new Client({ ...defaults, ...options, env });
      clients.push(client);
      await client.start();
      return client;
    },
  };
}

export class Page {
  static connect(url) {
    return new Promise((resolvePage, reject) => {
      const socket = new WebSocket(url);
      socket.once("open", () => resolvePage(new Page(socket)));
      socket.once("error", reject);
    });
  }

  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    socket.on("message", (data) => {
      const message = JSON.parse(String(data));
      const waiter = this.waiting.get(message.id);
      if (!waiter) return;
      this.waiting.delete(message.id);
      if (message.error) waiter.reject(new Error(message.error.message));
      else waiter.resolve(message.result);
    });
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolveCall, reject) =>
      this.waiting.set(id, { resolve: resolveCall, reject }),
    );
  }

  // Evaluates an expression (awaiting promises) and returns its value; a
  // thrown error or rejection comes back as {error: text}.
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate", {
      expression: `(async () => { try { return await (${expression}); } catch (e) { return { error: String(e && e.message !== undefined ? e.message : e) }; } })()`,
      awaitPromise: true,
      returnByValue: true,
    });
    if (result.exceptionDetails) throw new Error(result.exceptionDetails.text);
    return result.result.value;
  }

  // Runs an expression without waiting for an answer: for calls that end the
  // page (closing its window), whose answer may never come.
  fire(expression) {
    this.send("Runtime.evaluate", { expression }).catch(() => null);
  }

  /**
   * Lets the page import test modules from a loopback server: its own policy allows scripts
   * from itself only, so the page is loaded again with the policy bypassed.
   */
  async allowTestModules() {
    await this.send("Page.setBypassCSP", { enabled: true });
    await this.evaluate("(window.pelkBeforeReload = true)");
    this.fire("location.reload()");
    await waitFor("the page loaded again", () =>
      this.evaluate(
        "!window.pelkBeforeReload && document.readyState === 'complete'",
      ).catch(() => false),
    );
  }

  async screenshot(path) {
    const { data } = await this.send("Page.captureScreenshot", {
      format: "png",
    });
    const { writeFileSync } = await import("node:fs");
    writeFileSync(path, Buffer.from(data, "base64"));
  }

  close() {
    this.socket.close();
  }
}

/**
 * A page expression that types a value into the form field labelled `label` (React listens
 * to input events, so the value goes through the native setter).
 */
export const fillField = (label, value) => `(() => {
  const field = [...document.querySelectorAll("label.field")]
    .find((l) => l.querySelector(".field-label")?.textContent === ${JSON.stringify(label)})
    .querySelector("input");
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(field, ${JSON.stringify(value)});
  field.dispatchEvent(new Event("input", { bubbles: true }));
  return true;
})()`;

/**
 * Points the client's main page at `serviceUrl`, with the first-run microphone setup taken
 * as done, and answers the page once it shows the login screen.
 */
export async function loginPageAt(client, serviceUrl) {
  const first = await client.page("main");
  await first.evaluate(
    `(localStorage.setItem("pelk:api-base", ${JSON.stringify(serviceUrl)}), localStorage.setItem("pelk:mic-setup", "done"), location.reload(), true)`,
  );
  first.close();
  await sleep(500);
  const page = await client.page("main");
  await waitFor("the login screen", () =>
    page.evaluate("!!document.querySelector('.auth-card')"),
  );
  return page;
}

/** Signs in through the login screen's form. */
export async function signInThroughForm(page, email, password) {
  await page.evaluate(fillField("Email", email));
  await page.evaluate(fillField("Пароль", password));
  await page.evaluate(
    "(document.querySelector('button.auth-submit').click(), true)",
  );
}
