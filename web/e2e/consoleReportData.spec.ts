import { expect, test, type Page } from "@playwright/test";
import { signInToConsole, support } from "./consolePage";
import { shootBothDesigns } from "./designShots";
import { report, upload, withReport } from "./reportUpload";
import { resetServices, seeded } from "./serviceControl";
import { tokenOf } from "./staffCalls";

// A seeded voice report read through its data tabs: the merged journal, the charts, the
// retro recording and the author's files, two of them hostile.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

async function openVoiceReport(page: Page) {
  await signInToConsole(page, support);
  await page
    .locator(".queue-item")
    .filter({ hasText: "После паузы друга стало еле слышно" })
    .click();
  const tabs = page.getByRole("tablist", { name: "Данные отчёта" });
  await expect(tabs).toBeVisible();
  return tabs;
}

test("the journal merges both files once each and filters to errors, hangs and drops", async ({
  page,
}) => {
  await openVoiceReport(page);
  const rows = page.locator(".journal-row");
  // Three page events and two shell lines; the page event the shell also logged counts once.
  await expect(rows).toHaveCount(5);
  await expect(page.locator(".journal-count")).toContainText("5 из 5");
  await expect(
    rows.filter({ hasText: "оболочка · hotkeys.ready" }),
  ).toHaveClass(/is-shell/);
  await page.getByText("Только ошибки, зависания и обрывы").click();
  await expect(rows).toHaveCount(2);
  await expect(rows.nth(0)).toContainText("voice.disconnected");
  await expect(rows.nth(0)).toContainText("reason: сеть");
  await expect(rows.nth(1)).toContainText("оболочка · shell.previous-killed");
  await page.getByLabel("Найти в журнале").fill("4242");
  await expect(rows).toHaveCount(1);
  await page.screenshot({ path: test.info().outputPath("journal.png") });
});

test("the voice charts shade the drop, break the lines there and read the hovered point unscaled", async ({
  page,
}) => {
  const tabs = await openVoiceReport(page);
  await tabs.getByRole("tab", { name: "Голос", exact: true }).click();
  const charts = page.locator("svg.metrics-chart");
  await expect(charts).toHaveCount(2);
  await expect(charts.first().locator("rect.metrics-down")).toHaveCount(2);
  await expect(charts.first().locator("rect.metrics-gate")).not.toHaveCount(0);
  // The ping line has a gap, so its path starts twice.
  const ping = await charts.nth(1).locator("path").first().getAttribute("d");
  expect(ping!.match(/M/g)).toHaveLength(2);

  // Twelve samples five seconds apart: the ninth (index 8) sits 8/11 of the way along.
  const box = (await charts.nth(1).boundingBox())!;
  const scale = box.width / 760;
  await page.mouse.move(
    box.x + (44 + (8 / 11) * 704) * scale,
    box.y + box.height / 2,
  );
  await expect(page.locator(".metrics-readout")).toContainText("отправка 2.5%");
  await expect(page.locator(".voice-tab details summary")).toHaveText(
    "Голос в момент отчёта: настройки, устройства, участники",
  );
  await page.screenshot({ path: test.info().outputPath("voice.png") });
});

test("the retro recording plays; a page named x.png shows as a broken image and an .svg as its name, and nothing they carry runs", async ({
  page,
}) => {
  let dialogs = 0;
  page.on("dialog", (dialog) => {
    dialogs += 1;
    void dialog.dismiss();
  });
  const tabs = await openVoiceReport(page);
  const storage = await page.evaluate(() => JSON.stringify(localStorage));
  await tabs.getByRole("tab", { name: "Записи и файлы · 4" }).click();
  await expect(page.locator(".recording h3")).toContainText(
    "Задним числом: последние секунды до отчёта",
  );
  const track = page
    .locator(".audio-track")
    .filter({ hasText: "Микрофон без обработки" });
  await track.getByRole("button", { name: "Слушать" }).click();
  const audio = track.locator("audio");
  await expect(audio).toBeVisible();
  await expect
    .poll(() => audio.evaluate((a: HTMLAudioElement) => a.duration))
    .toBeCloseTo(1, 1);

  const picture = (name: string) =>
    page.locator(".attachment").filter({ hasText: name }).locator("img");
  await expect
    .poll(() =>
      picture("screen.png").evaluate((i: HTMLImageElement) => i.naturalWidth),
    )
    .toBe(1);
  await expect(picture("x.png")).toHaveCount(1);
  await expect
    .poll(() =>
      picture("x.png").evaluate(
        (i: HTMLImageElement) => i.complete && i.naturalWidth,
      ),
    )
    .toBe(0);
  await expect(
    picture("x.png").locator("xpath=..").getAttribute("rel"),
  ).resolves.toBe("noopener noreferrer");
  await expect(picture("drawing.svg")).toHaveCount(0);
  await expect(
    page.locator(".attachment").filter({ hasText: "drawing.svg" }),
  ).toContainText("drawing.svg ·");
  await page.screenshot({ path: test.info().outputPath("recordings.png") });

  await tabs.getByRole("tab", { name: /^Архив · / }).click();
  await page.getByRole("button", { name: "journal-desktop.log" }).click();
  const viewer = page.locator(".archive-viewer");
  await expect(viewer.locator("pre")).toContainText("оборванная строка {");
  await viewer.getByRole("button", { name: "Закрыть" }).click();
  await expect(viewer).toHaveCount(0);
  await expect(
    page.getByRole("button", { name: "attachments/x.png" }),
  ).toHaveCount(0);

  expect(dialogs).toBe(0);
  expect(await page.evaluate(() => JSON.stringify(localStorage))).toBe(storage);
});

// A shell journal of short lines as large as an upload may inflate to, and a voice.json longer
// than the archive viewer reads.
function largeReportFiles() {
  // A millisecond apart, ending a little before the report was sent.
  const first = Date.parse(report().createdAt) - 1_000_000;
  const line = (i: number, kind = "tick") =>
    JSON.stringify({
      src: "shell",
      t: first + i,
      kind,
      data: { n: i },
    });
  const lines: string[] = [];
  let size = 0;
  while (size < 60 * 1024 * 1024) {
    lines.push(line(lines.length));
    size += lines.at(-1)!.length + 1;
  }
  lines.push(line(lines.length, "journal.end"));
  return {
    count: lines.length,
    files: {
      "journal-desktop.log": Buffer.from(lines.join("\n")),
      "voice.json": Buffer.from(
        JSON.stringify({ devices: "у".repeat(1_000_000) }),
      ),
    },
  };
}

test("a 60 MiB journal draws a bounded number of rows wherever it is scrolled and still counts every one; a long voice.json shows cut", async ({
  page,
  request,
}) => {
  test.slow();
  const { count, files } = largeReportFiles();
  const sent = await upload(
    request,
    await tokenOf(request, seeded.vera),
    withReport(report({ description: "Журнал на 60 МиБ" }), files),
  );
  expect(sent.status()).toBe(200);

  await signInToConsole(page, support);
  await page
    .locator(".queue-item")
    .filter({ hasText: "Журнал на 60 МиБ" })
    .click();
  // Sixty megabytes come over and are parsed first: a wait for that state, not a speed check.
  await expect(page.locator(".journal-count")).toContainText(
    `${count} из ${count}`,
    { timeout: 90_000 },
  );
  const rows = page.locator(".journal-row");
  const list = page.locator(".journal-list");
  const drawn = () => rows.count();
  await expect(rows.first()).toContainText("оболочка · tick");
  expect(await drawn()).toBeGreaterThan(5);
  expect(await drawn()).toBeLessThanOrEqual(200);

  await list.evaluate((l) => (l.scrollTop = l.scrollHeight / 2));
  await expect(
    rows.filter({ hasText: `n: ${Math.floor(count / 2)}` }),
  ).not.toHaveCount(0);
  expect(await drawn()).toBeLessThanOrEqual(200);
  await list.evaluate((l) => (l.scrollTop = l.scrollHeight));
  await expect(rows.filter({ hasText: "journal.end" })).toBeVisible();
  expect(await drawn()).toBeLessThanOrEqual(200);
  await shootBothDesigns(page, test.info(), "journal-large");

  await page.getByLabel("Найти в журнале").fill("journal.end");
  await expect(page.locator(".journal-count")).toContainText(`1 из ${count}`);
  await expect(rows).toHaveCount(1);

  const tabs = page.getByRole("tablist", { name: "Данные отчёта" });
  await tabs.getByRole("tab", { name: "Голос", exact: true }).click();
  await page.locator(".voice-tab details summary").click();
  await expect(page.locator(".voice-tab details pre")).toContainText(
    "… (обрезано, скачайте архив)",
  );
});
