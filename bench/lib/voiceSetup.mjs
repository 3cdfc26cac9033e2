// What the signed-in benchmarks run beside the client: a private development service with
// its media servers, the built web version for the other people, and a data folder with
// Alice's session that each start of the client gets a copy of.
import { resolve } from "node:path";
import { startVoiceStack } from "../../web/e2e/voiceStack.mjs";
import { signedInProfile } from "./signedInProfile.mjs";
import {
  launchVoiceChromium,
  serveWebVersion,
} from "../../web/e2e/webVersion.mjs";

const root = resolve(import.meta.dirname, "../..");
export const dist = resolve(root, process.env.PELK_WEB_OUT ?? "dist");

/**
 * The web builds a comparison runs: this one and, with PELK_WEB_BEFORE naming another, that
 * one beside it. Each may be given its server and pages as it runs.
 */
export function webBuilds() {
  const builds = [{ name: "this build", dist }];
  if (process.env.PELK_WEB_BEFORE)
    builds.push({ name: "before", dist: process.env.PELK_WEB_BEFORE });
  return builds;
}

/**
 * Runs `body` beside a private development service, a Chromium fit for voice and every web
 * build of `webBuilds()` served (`build.server`), and closes them all after it.
 */
export async function withServedBuilds(body) {
  const stack = await startVoiceStack({ mediaServers: 1 });
  const browser = await launchVoiceChromium();
  const builds = webBuilds();
  try {
    for (const build of builds)
      build.server = await serveWebVersion(build.dist);
    await body({ stack, browser, builds });
  } finally {
    await browser.close();
    for (const build of builds) await build.server?.close();
    stack.stop();
  }
}

// Both programs run with the flags a voice room needs, so that neither pays for them alone.
export const voiceEnv = {
  QTWEBENGINE_CHROMIUM_FLAGS: [
    "--disable-gpu",
    "--allow-loopback-in-peer-connection",
    "--use-fake-ui-for-media-stream",
    "--use-fake-device-for-media-stream",
    "--autoplay-policy=no-user-gesture-required",
  ].join(" "),
};

/** setup() for compare: the client starts signed in, the bare window as usual. */
export async function signedInSetup(display, more = async () => ({})) {
  const stack = await startVoiceStack({ mediaServers: 1 });
  const web = await serveWebVersion(dist);
  const stops = [() => stack.stop(), () => web.close()];
  try {
    const profile = await signedInProfile({
      serviceUrl: stack.serviceUrl,
      display,
      env: voiceEnv,
    });
    stops.push(() => profile.cleanup());
    const extra = await more({ serviceUrl: stack.serviceUrl, web: web.url });
    if (extra.finish) stops.push(extra.finish);
    return {
      launch: (name) => ({
        env: voiceEnv,
        ...(name === "pelk" ? { localAppData: profile.copy() } : {}),
      }),
      async finish() {
        for (const stop of stops.reverse()) await stop();
      },
    };
  } catch (error) {
    for (const stop of stops.reverse()) await stop();
    throw error;
  }
}
