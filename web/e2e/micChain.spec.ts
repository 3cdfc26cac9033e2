import { expect, type APIRequestContext, type Page } from "@playwright/test";
import { deepFilterFolder } from "./dfnStub";
import { harnessPort, serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { speechTest as test } from "./speech";

// The microphone chain in Chromium on a fake capture device that plays a spoken phrase
// (espeak-ng through sox): half a second of silence, the phrase, 2.5 s of silence, looped.

const micPage = `http://127.0.0.1:${harnessPort}/e2e/harness/micChain.html`;

const options = {
  denoiser: null,
  gateEnabled: true,
  autoThreshold: false,
  thresholdDb: -60,
  speechOnly: false,
  speechProfile: "precise",
} as const;

async function openMic(page: Page) {
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(micPage);
  await expect(page.locator("body[data-ready=true]")).toBeAttached();
  return errors;
}

test("noise suppression and the automatic gate pass speech and close on silence", async ({
  page,
}) => {
  const errors = await openMic(page);
  const state = await page.evaluate((o) => window.pelkMic.start(o), {
    ...options,
    denoiser: "rnnoise" as const,
    autoThreshold: true,
  });
  expect(state).toBe("live");
  // One loop of the phrase and its silence, and some more.
  const peaks = await page.evaluate(() => window.pelkMic.gatePeaks(9000));
  expect(peaks.filter((p) => p > 0.05).length).toBeGreaterThan(50);
  // Closed means exact zeros, so that the encoder sends nothing at all.
  expect(peaks.filter((p) => p === 0).length).toBeGreaterThan(50);

  const reports = await page.evaluate(() => window.pelkMic.reports);
  expect(reports.some((r) => r.open)).toBe(true);
  expect(reports.some((r) => !r.open)).toBe(true);
  const thresholds = reports.map((r) => r.thresholdDb);
  expect(Math.min(...thresholds)).toBeGreaterThanOrEqual(-76);
  expect(Math.max(...thresholds)).toBeLessThanOrEqual(-30);
  // Learned from the phrase: no lower than 16 dB under its loud level.
  expect(thresholds.at(-1)).toBeGreaterThan(-50);
  await page.evaluate(() => window.pelkMic.stop());
  expect(errors).toEqual([]);
});

for (const { profile, speechOnly, lag } of [
  { profile: "precise", speechOnly: true, lag: 960 },
  { profile: "fast", speechOnly: true, lag: 480 },
  { profile: "precise", speechOnly: false, lag: 0 },
] as const)
  test(`the gate delays its output by ${lag} samples (${speechOnly ? `speech only, ${profile}` : "level only"})`, async ({
    page,
  }) => {
    const errors = await openMic(page);
    await page.evaluate((o) => window.pelkMic.start(o), {
      ...options,
      speechOnly,
      speechProfile: profile,
    });
    // A whole loop, so that the phrase is in the recording wherever it starts.
    const measured = await page.evaluate(() => window.pelkMic.gateDelay(8.5));
    expect(measured).toBe(lag);
    await page.evaluate(() => window.pelkMic.stop());
    expect(errors).toEqual([]);
  });

test("RNNoise in front of a speech-only gate hands it the speech probabilities: speech opens it, 960 samples late", async ({
  page,
}) => {
  const errors = await openMic(page);
  await page.evaluate((o) => window.pelkMic.start(o), {
    ...options,
    denoiser: "rnnoise" as const,
    speechOnly: true,
  });
  // Measured against the denoiser's output: the gate's own delay, so its detector runs.
  expect(await page.evaluate(() => window.pelkMic.gateDelay(8.5))).toBe(960);
  const peaks = await page.evaluate(() => window.pelkMic.gatePeaks(9000));
  expect(peaks.filter((p) => p > 0.05).length).toBeGreaterThan(50);
  expect(peaks.filter((p) => p === 0).length).toBeGreaterThan(50);
  await page.evaluate(() => window.pelkMic.stop());
  expect(errors).toEqual([]);
});

// The stand-in folder is served from an origin of its own, which the pages' policy refuses
// as a source of worklets (the product serves /dfn/ from the page's own origin, which it allows).
test.describe("DeepFilterNet from a folder on another origin", () => {
  test.use({ bypassCSP: true });
  for (const decompressedOnTheWay of [false, true])
    test(`DeepFilterNet starts from its folder and reports its load (model ${decompressedOnTheWay ? "decompressed by the server" : "as published"})`, async ({
      page,
    }) => {
      const folder = await deepFilterFolder({ decompressedOnTheWay });
      const errors = await openMic(page);
      await page.evaluate(({ o, base }) => window.pelkMic.start(o, base), {
        o: options,
        base: folder.base,
      });
      const kind = await page.evaluate((o) => window.pelkMic.update(o), {
        ...options,
        denoiser: "deepfilter" as const,
      });
      expect(kind).toBe("deepfilter");
      await expect
        .poll(() => page.evaluate(() => window.pelkMic.loads.length), {
          timeout: 5000,
        })
        .toBeGreaterThan(1);
      const [load] = await page.evaluate(() => window.pelkMic.loads);
      expect(load).toEqual({ load: expect.any(Number), underruns: 0 });
      const peaks = await page.evaluate(() => window.pelkMic.gatePeaks(8500));
      expect(peaks.filter((p) => p > 0.05).length).toBeGreaterThan(50);

      // Back to RNNoise: the DeepFilterNet node goes and says so.
      await page.evaluate((o) => window.pelkMic.update(o), {
        ...options,
        denoiser: "rnnoise" as const,
      });
      expect(await page.evaluate(() => window.pelkMic.loads.at(-1))).toBeNull();
      await page.evaluate(() => window.pelkMic.stop());
      await folder.close();
      expect(errors).toEqual([]);
    });
});

test("without DeepFilterNet's own files the chain runs on without a denoiser", async ({
  page,
}) => {
  const folder = await deepFilterFolder({ shipped: true });
  const errors = await openMic(page);
  await page.evaluate(({ o, base }) => window.pelkMic.start(o, base), {
    o: options,
    base: folder.base,
  });
  const failure = await page.evaluate(
    (o) => window.pelkMic.update(o).catch((e: Error) => e.message),
    { ...options, denoiser: "deepfilter" as const },
  );
  expect(failure).toMatch(
    /^не удалось загрузить (df_bg\.wasm|DeepFilterNet3_onnx\.model): 404$/,
  );
  const peaks = await page.evaluate(() => window.pelkMic.gatePeaks(8500));
  expect(peaks.filter((p) => p > 0.05).length).toBeGreaterThan(50);
  await page.evaluate(() => window.pelkMic.stop());
  await folder.close();
  expect(errors).toEqual([]);
});

/** The voice harness signed in as Alice with these stored settings, joined. */
async function joinVoice(
  page: Page,
  request: APIRequestContext,
  audio: object,
  roomView = false,
) {
  await resetServices(request);
  await page.goto(`http://127.0.0.1:${harnessPort}/e2e/harness/voice.html`);
  await page.evaluate((stored) => {
    localStorage.setItem("ramb-lora:audio", JSON.stringify(stored));
    localStorage.setItem("ramb-lora:input-mode", "vad");
  }, audio);
  await page.reload();
  await expect(page.locator("body[data-ready=true]")).toBeAttached();
  await page.evaluate(
    ({ base, who, roomView }) =>
      window.pelkVoice.start(base, who.email, who.password, roomView),
    { base: serviceUrls[0], who: seeded.alice, roomView },
  );
  await page.getByRole("button", { name: "Войти" }).click();
  await expect(page.locator("main")).toHaveAttribute("data-state", "connected");
}

test("without RNNoise's file the microphone stays gated and the room says why", async ({
  page,
  request,
}) => {
  // The file itself; the script that imports its address must still load.
  await page.route(
    (url) =>
      /rnnoise(_simd)?\.wasm$/.test(url.pathname) &&
      !url.search.includes("import"),
    (route) => route.fulfill({ status: 404, body: "" }),
  );
  await joinVoice(
    page,
    request,
    { enhancedNoiseSuppression: true, vadAuto: false, vadThresholdDb: -60 },
    true,
  );
  await expect(page.getByRole("alert")).toHaveText(
    /Обработка микрофона не включилась: не удалось загрузить RNNoise: 404/,
  );
  await expect
    .poll(() =>
      page.evaluate(() => {
        const processor = window.pelkVoice.hub.last.local.mic?.processor() as
          { denoiserKind: string | null; gate: unknown } | undefined;
        return [processor?.denoiserKind, processor?.gate !== null];
      }),
    )
    .toEqual([null, true]);
  // One loop of the phrase and its silence, and some more: speech passes, silence is zeros.
  const peaks = await page.evaluate(() => window.pelkVoice.gatePeaks(9000));
  expect(peaks.filter((p) => p > 0.05).length).toBeGreaterThan(50);
  expect(peaks.filter((p) => p === 0).length).toBeGreaterThan(50);
});

test("the voice engine in the page puts the microphone chain and the leveler in place", async ({
  page,
  request,
}) => {
  await joinVoice(page, request, {
    enhancedNoiseSuppression: true,
    leveler: true,
  });
  await expect
    .poll(() =>
      page.evaluate(() => {
        const processor = window.pelkVoice.hub.last.local.mic?.processor() as
          { name: string; currentOptions?: { denoiser: string } } | undefined;
        return [processor?.name, processor?.currentOptions?.denoiser];
      }),
    )
    .toEqual(["ramb-lora-mic", "rnnoise"]);
  // Every remote voice gets a leveler on the shared context.
  const plugins = await page.evaluate(async () => {
    const track = window.pelkVoice.hub.last.subscribe(
      window.pelkVoice.hub.last.join("vera", "Вера", false),
    );
    for (let i = 0; i < 50 && track.plugins.length === 0; i++)
      await new Promise((done) => setTimeout(done, 20));
    return track.plugins.map((node) => node.constructor.name);
  });
  expect(plugins).toEqual(["AudioWorkletNode"]);
});
