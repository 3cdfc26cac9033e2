// Other people in the client's voice room: users of the web version in Debian's Chromium
// (outside the measured process tree) whose microphones speak a recorded phrase, and a
// poster writing into the text channel through the service's API.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { speakPhrase } from "../../web/e2e/speechFile.mjs";
import { launchVoiceChromium } from "../../web/e2e/webVersion.mjs";

export const VOICE_CHANNEL = "Общий";
export const TEXT_CHANNEL = "общий-чат";

export const PEOPLE = {
  alice: { email: "alice@pelk.test", password: "alice-pass-1", name: "Алиса" },
  boris: { email: "boris@pelk.test", password: "boris-pass-1", name: "Борис" },
  vera: { email: "vera@pelk.test", password: "vera-pass-1", name: "Вера" },
  gleb: { email: "gleb@pelk.test", password: "gleb-pass-1", name: "Глеб" },
};

const voiceCard = (page) =>
  page.locator(".voice-card").filter({
    has: page.locator(".voice-card-name", { hasText: VOICE_CHANNEL }),
  });
const room = (page) =>
  page.getByRole("region", { name: `Голосовой канал «${VOICE_CHANNEL}»` });

/**
 * A signed-in page of the web version; `prepare(page)` runs before it loads (init scripts),
 * `contextOptions` go to its browser context.
 */
export async function signIn(
  browser,
  web,
  serviceUrl,
  who,
  { prepare = async () => {}, contextOptions = {} } = {},
) {
  const context = await browser.newContext({
    locale: "ru-RU",
    ...contextOptions,
  });
  const page = await context.newPage();
  await prepare(page);
  await page.addInitScript((base) => {
    localStorage.setItem("pelk:api-base", base);
    localStorage.setItem("pelk:mic-setup", "done");
  }, serviceUrl);
  await page.goto(`${web}/`);
  await page.getByLabel("Email").fill(who.email);
  await page.getByLabel("Пароль").fill(who.password);
  await page.getByRole("button", { name: "Войти", exact: true }).click();
  await page.locator(".workspace").waitFor({ timeout: 60_000 });
  return page;
}

export async function joinRoom(page) {
  await voiceCard(page).dblclick({ timeout: 60_000 });
  await room(page).waitFor({ timeout: 60_000 });
}

async function leaveRoom(page) {
  await page.getByRole("button", { name: "Выйти из голоса" }).click();
  await room(page).waitFor({ state: "detached", timeout: 60_000 });
}

/** People in the voice channel (Boris and Vera unless named), all speaking. */
export async function talkers(web, serviceUrl, names = ["boris", "vera"]) {
  const folder = mkdtempSync(join(tmpdir(), "pelk-bench-speech-"));
  const browser = await launchVoiceChromium([
    `--use-file-for-fake-audio-capture=${speakPhrase(folder)}`,
  ]);
  const pages = {};
  for (const name of names) {
    pages[name] = await signIn(browser, web, serviceUrl, PEOPLE[name]);
    await joinRoom(pages[name]);
  }
  return {
    /** Takes `name` out of the room and back in. */
    async leaveAndRejoin(name) {
      const page = pages[name];
      try {
        await leaveRoom(page);
      } catch (error) {
        // On a loaded machine a join of theirs may have failed and left no room to leave:
        // loading the page again takes them out of voice whatever state it was in.
        console.log(
          `${name} could not leave (${error.message.split("\n")[0]}); page loaded again`,
        );
        await page.reload();
        await page.locator(".workspace").waitFor({ timeout: 60_000 });
      }
      await joinRoom(page);
    },
    async close() {
      await browser.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// The service refuses calls that do not name the client's version.
const CLIENT_VERSION = JSON.parse(
  readFileSync(new URL("../../web/package.json", import.meta.url), "utf8"),
).version;

async function api(serviceUrl, path, { token, body, method = "GET" } = {}) {
  const response = await fetch(`${serviceUrl}${path}`, {
    method: body ? "POST" : method,
    headers: {
      ...(body ? { "Content-Type": "application/json" } : {}),
      "X-Client-Version": CLIENT_VERSION,
      ...(token ? { Authorization: `Bearer ${token}` } : {}),
    },
    body: body ? JSON.stringify(body) : undefined,
  });
  if (!response.ok)
    throw new Error(`${path}: ${response.status} ${await response.text()}`);
  return response.json();
}

/** Makes `who` (a seeded person of no community) a member of the club, by its invite. */
export async function joinClub(serviceUrl, who) {
  const { token } = await api(serviceUrl, "/api/auth/login", {
    body: { email: who.email, password: who.password },
  });
  await api(serviceUrl, "/api/invites/clubpelk/join", {
    token,
    method: "POST",
  });
}

/**
 * Boris writing into the text channel once every `everyMs`, numbering his messages on from
 * `from`; written() tells how many so far, stop() ends it.
 */
export async function poster(serviceUrl, everyMs = 1000, from = 0) {
  const { email, password } = PEOPLE.boris;
  const { token } = await api(serviceUrl, "/api/auth/login", {
    body: { email, password },
  });
  const [club] = await api(serviceUrl, "/api/communities", { token });
  const detail = await api(serviceUrl, `/api/communities/${club.id}`, {
    token,
  });
  const channel = detail.channels.find((c) => c.name === TEXT_CHANNEL);
  let sent = 0;
  let failed = 0;
  const timer = setInterval(() => {
    sent += 1;
    api(serviceUrl, `/api/channels/${channel.id}/messages`, {
      token,
      body: { body: `Сообщение ${from + sent}` },
    }).catch(() => (failed += 1));
  }, everyMs);
  return {
    written: () => sent,
    stop() {
      clearInterval(timer);
      return { sent, failed };
    },
  };
}
