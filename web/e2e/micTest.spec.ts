import {
  chromium,
  expect,
  test,
  type Browser,
  type Page,
} from "@playwright/test";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { shootBothDesigns } from "./designShots";
import { openVoiceSettings } from "./voiceSettingsPage";
import { serviceUrls, webUrl } from "./env";
import { resetServices, seeded } from "./serviceControl";
import {
  closePersonContexts,
  newPersonContext,
  signedIn,
} from "./workspacePage";

// The microphone test on the page users load, on Chromium's fake capture device playing a
// file: a pause long enough for the test's silence, then a phrase.

type Case = "normal" | "quiet" | "silent" | "noisy";

/** One capture file per case, made with espeak-ng and sox. */
function captureFiles(folder: string): Record<Case, string> {
  const at = (name: string) => join(folder, `${name}.wav`);
  const sox = (...args: string[]) => execFileSync("sox", args);
  execFileSync("espeak-ng", [
    ...["-v", "ru", "-s", "150", "-w", at("spoken")],
    "Раз, два, проверка. Двое на B, иду в обход, прикройте. Меня хорошо слышно?",
  ]);
  const format = ["-r", "48000", "-c", "1", "-b", "16"];
  sox(at("spoken"), ...format, at("normal"), "norm", "-6", "pad", "4.5", "3");
  sox(at("normal"), at("quiet"), "gain", "-40");
  sox("-n", ...format, at("silent"), "trim", "0", "12");
  const seconds = execFileSync("sox", ["--i", "-D", at("normal")], {
    encoding: "utf8",
  }).trim();
  sox(
    "-n",
    ...format,
    at("noise"),
    "synth",
    seconds,
    "pinknoise",
    "vol",
    "0.12",
  );
  sox("-m", "-v", "1", at("normal"), "-v", "1", at("noise"), at("noisy"));
  return {
    normal: at("normal"),
    quiet: at("quiet"),
    silent: at("silent"),
    noisy: at("noisy"),
  };
}

let folder = "";
let files: Record<Case, string>;
test.beforeAll(() => {
  folder = mkdtempSync(join(tmpdir(), "pelk-mictest-"));
  files = captureFiles(folder);
});
test.afterAll(() => rmSync(folder, { recursive: true, force: true }));
test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const launched: Browser[] = [];
test.afterEach(async () => {
  await Promise.all(launched.splice(0).map((b) => b.close()));
});

/** A browser whose microphone plays the case's file. */
async function browserHearing(
  launchOptions: Parameters<typeof chromium.launch>[0],
  file: string,
) {
  const browser = await chromium.launch({
    ...launchOptions,
    args: [
      ...(launchOptions?.args ?? []),
      `--use-file-for-fake-audio-capture=${file}`,
    ],
  });
  launched.push(browser);
  return browser;
}

/** Signs in with stored voice settings and opens the voice page. */
async function voicePage(
  browser: Browser,
  audio: Record<string, unknown>,
  mode: string,
) {
  const page = await signedIn(browser, seeded.alice);
  await page.evaluate(
    ({ audio, mode }) => {
      localStorage.setItem("ramb-lora:audio", JSON.stringify(audio));
      localStorage.setItem("ramb-lora:input-mode", mode);
    },
    { audio, mode },
  );
  await page.reload();
  return openVoiceSettings(page);
}

async function runTest(check: ReturnType<Page["locator"]>) {
  await check.getByRole("button", { name: "Проверить микрофон" }).click();
  await expect(check.getByRole("status")).toHaveText(/Помолчите, слушаем фон/, {
    timeout: 20_000,
  });
  await expect(check.getByRole("status")).toHaveText(/Говорите как обычно/, {
    timeout: 10_000,
  });
  await expect(check.locator(".mic-check-list")).toBeVisible({
    timeout: 20_000,
  });
}

const itemsOf = (check: ReturnType<Page["locator"]>) =>
  check.locator(".mic-check-list").first().locator(".mic-check-item strong");

test("normal speech: the volume is fine, the speech plays back, and the result can be heard again", async ({
  launchOptions,
}) => {
  test.setTimeout(120_000);
  const browser = await browserHearing(launchOptions, files.normal);
  const settings = await voicePage(browser, {}, "voice");
  const check = settings.getByRole("region", { name: "Проверка микрофона" });
  await expect(
    check.getByText(/Помолчите пару секунд, потом скажите/),
  ).toBeVisible();
  await check.getByRole("button", { name: "Проверить микрофон" }).click();
  await expect(check.getByRole("status")).toHaveText(
    /Говорите как обычно · \d с/,
    { timeout: 30_000 },
  );
  await settings
    .page()
    .screenshot({ path: test.info().outputPath("mic-test-running.png") });
  await expect(check.locator(".mic-check-list")).toBeVisible({
    timeout: 20_000,
  });
  await expect(itemsOf(check)).toContainText(["Громкость в порядке"]);
  // Playback starts by itself; stopping it offers it again.
  await check.getByRole("button", { name: "Остановить" }).click();
  await check.getByRole("button", { name: "Послушать" }).click();
  await expect(check.getByRole("button", { name: "Остановить" })).toBeVisible();
  await shootBothDesigns(settings.page(), test.info(), "mic-test-result");
});

test.describe("advice for what the microphone sends", () => {
  const quietSettings = {
    autoGainControl: false,
    noiseSuppression: false,
    echoCancellation: false,
  };
  for (const [name, file, expected] of [
    [
      "quiet speech is too quiet",
      "quiet",
      /^(Очень тихо, вас будут переспрашивать|Тихо)$/,
    ],
    ["silence is a dead microphone", "silent", /^Микрофон ничего не передаёт$/],
    [
      "speech over noise hears the background",
      "noisy",
      /^(Слышен фон|Сильный фон: шум почти как голос)$/,
    ],
  ] as const)
    test(name, async ({ launchOptions }) => {
      test.setTimeout(120_000);
      const browser = await browserHearing(launchOptions, files[file]);
      const settings = await voicePage(browser, quietSettings, "voice");
      const check = settings.getByRole("region", {
        name: "Проверка микрофона",
      });
      await runTest(check);
      await expect
        .poll(async () =>
          (await itemsOf(check).allTextContents()).some((t) =>
            expected.test(t),
          ),
        )
        .toBe(true);
      if (file !== "quiet") return;
      // The gain fix changes the settings; the result then asks for another run.
      await check
        .getByRole("button", { name: "Включить автоусиление" })
        .click();
      await expect(
        check.getByText(
          "Настройки изменились. Нажмите «Ещё раз», чтобы услышать, как теперь.",
        ),
      ).toBeVisible();
      await expect(
        check.getByRole("button", { name: "Включить автоусиление" }),
      ).toHaveCount(0);
      await expect(
        settings.getByRole("checkbox", { name: "Автоусиление громкости" }),
      ).toBeChecked();
    });
});

test("the first-run microphone dialog shows once, and a test there makes its button «Готово»", async ({
  launchOptions,
}) => {
  test.setTimeout(120_000);
  const browser = await browserHearing(launchOptions, files.normal);
  const context = await newPersonContext(browser, {
    storageState: {
      cookies: [],
      origins: [
        {
          origin: webUrl,
          localStorage: [{ name: "pelk:api-base", value: serviceUrls[0] }],
        },
      ],
    },
  });
  const page = await context.newPage();
  await page.goto(`${webUrl}/`);
  await page.getByLabel("Email").fill(seeded.alice.email);
  await page.getByLabel("Пароль").fill(seeded.alice.password);
  await page.getByRole("button", { name: "Войти", exact: true }).click();
  const dialog = page.getByRole("dialog", { name: "Настроим микрофон" });
  await expect(dialog).toBeVisible();
  await expect(
    dialog.getByRole("button", { name: "Пропустить" }),
  ).toBeVisible();
  await shootBothDesigns(page, test.info(), "mic-setup");
  await runTest(dialog.getByRole("region", { name: "Проверка микрофона" }));
  await dialog.getByRole("button", { name: "Готово" }).click();
  await expect(dialog).toHaveCount(0);
  expect(
    await page.evaluate(() => localStorage.getItem("pelk:mic-setup")),
  ).toBe("done");
  await page.reload();
  await expect(page.locator(".workspace")).toBeVisible();
  await expect(
    page.getByRole("dialog", { name: "Настроим микрофон" }),
  ).toHaveCount(0);
});

test("a «Максимальное» that cannot start heads the test's result, saying why, and the test runs on without it", async ({
  launchOptions,
}) => {
  test.setTimeout(120_000);
  const browser = await browserHearing(launchOptions, files.normal);
  // This build ships none of DeepFilterNet's own files.
  const settings = await voicePage(
    browser,
    { noiseSuppression: true, deepFilter: true },
    "voice",
  );
  const check = settings.getByRole("region", { name: "Проверка микрофона" });
  await runTest(check);
  const failed = check.locator(".mic-check-item.is-bad", {
    hasText: "Шумоподавление «Максимальное» не запустилось",
  });
  await expect(failed).toContainText(
    /Проверка записана без него: не удалось загрузить (df_bg\.wasm|DeepFilterNet3_onnx\.model): нет файла\./,
  );
  await expect(itemsOf(check)).toContainText(["Громкость в порядке"]);
  await shootBothDesigns(settings.page(), test.info(), "mic-test-denoiser");
});

const DEEP_FILTER_OWN_FILES =
  /\/dfn\/(df\.js|df_bg\.wasm|DeepFilterNet3_onnx\.model)$/;

for (const served of [false, true])
  test(`«Максимальное» is ${served ? "offered where DeepFilterNet's files answer" : "shown disabled, saying why, where its files are missing"}`, async ({
    browser,
  }) => {
    const page = await signedIn(browser, seeded.alice);
    if (served)
      await page.route(DEEP_FILTER_OWN_FILES, (route) =>
        route.fulfill({ contentType: "application/octet-stream", body: "" }),
      );
    await page.reload();
    const settings = await openVoiceSettings(page);
    const select = settings.getByRole("button", { name: "Шумоподавление" });
    // Brought into view first: the list closes when the dialog scrolls under it.
    await select.scrollIntoViewIfNeeded();
    await select.click();
    const max = page.getByRole("option", { name: /Максимальное/ });
    if (served) {
      await expect(max).not.toHaveAttribute("aria-disabled", "true");
      await max.click();
      await expect(
        settings.getByRole("button", { name: "Шумоподавление" }),
      ).toContainText("Максимальное");
      return;
    }
    await expect(max).toHaveAttribute("aria-disabled", "true");
    await expect(max).toContainText(
      "В этой сборке нет «Максимального» шумоподавления",
    );
    await max.click({ force: true });
    await expect(
      settings.getByRole("button", { name: "Шумоподавление" }),
    ).not.toContainText("Максимальное");
    await shootBothDesigns(page, test.info(), "noise-levels");
  });
