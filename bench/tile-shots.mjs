#!/usr/bin/env node
// The voice tiles' look under two web builds, pixel by pixel: the same tile markup and a row of
// the channel map's voice card (quiet, speaking, and one of each caught 0, 40, 80 and 120 ms into
// its speaking fade, avatars included) under each build's style sheets, in both designs. Prints how many pixels differ and by how much,
// and leaves the screenshots in a temporary folder to look at.
//
// Usage: node bench/tile-shots.mjs <web build before> <web build after>
import { mkdtempSync, readdirSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

const web = resolve(import.meta.dirname, "../web");
const { chromium } = createRequire(join(web, "package.json"))(
  "@playwright/test",
);
const [beforeDir, afterDir] = process.argv.slice(2).map((dir) => resolve(dir));
const out = mkdtempSync(join(tmpdir(), "pelk-tile-shots-"));
const sheets = (dir) =>
  readdirSync(`${dir}/assets`)
    .filter((f) => /^(main|signInWithSteam|signedInPart)-.*\.css$/.test(f))
    .map((f) => `file://${dir}/assets/${f}`);
const cells = (lit) =>
  Array.from(
    { length: 18 },
    (_, i) =>
      `<span class="${lit.includes(i) ? "cell is-lit is-measured" : "cell"}" style="animation-delay:${((i % 6) * 113 + Math.floor(i / 6) * 57) % 420}ms"></span>`,
  ).join("");
const tile = (
  speaking,
) => `<div class="tile tile-m${speaking ? " is-speaking" : ""}" data-speaks style="width:160px">
  <div class="tile-ring" aria-hidden="true" style="grid-template-columns: repeat(6, 1fr)">${cells([8, 9, 13, 14, 15, 16, 2, 3])}</div>
  <button class="tile-menu">…</button>
  <span class="avatar is-default${speaking ? " is-speaking" : ""}" data-speaks style="width:48px;height:48px">А</span>
  <div class="tile-name">Алиса</div><div class="tile-role">участник</div>
  <div class="tile-state is-${speaking ? "speaking" : "muted"}">${speaking ? "Говорит" : ""}</div></div>`;
// A person in the channel map's voice card: the row's colour changes with the ring, and the
// status dot sits over the ring.
const occupant = (
  speaking,
) => `<li class="voice-person${speaking ? " is-speaking" : ""}" data-speaks>
  <span class="avatar is-default has-status is-online${speaking ? " is-speaking" : ""}" data-speaks>
    <span class="status-dot status-online"><svg width="10" height="10" viewBox="0 0 16 16"><circle cx="8" cy="8" r="8" fill="currentColor"/></svg></span>
  </span>
  <span class="voice-person-name">Борис</span></li>`;
const page = (
  dir,
  design,
) => `<!doctype html><html data-design="${design}"><head>${sheets(dir)
  .map((h) => `<link rel="stylesheet" href="${h}">`)
  .join("")}</head>
<body style="margin:0;padding:16px;background:var(--color-bg)"><div class="room"><div class="tiles tiles-m" style="display:flex;gap:12px">${tile(false)}${tile(true)}<div id="fading">${tile(false)}</div></div>
<ul style="display:flex;gap:12px;margin:0;padding:0;list-style:none">${occupant(false)}${occupant(true)}<div id="fading-row">${occupant(false)}</div></ul></div></body></html>`;
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--no-sandbox"],
});
const shots = {};
for (const design of ["classic", "v2-light"])
  for (const [name, dir] of [
    ["before", beforeDir],
    ["after", afterDir],
  ]) {
    const p = await browser.newPage({ viewport: { width: 620, height: 300 } });
    writeFileSync(`${out}/${name}-${design}.html`, page(dir, design));
    await p.goto(`file://${out}/${name}-${design}.html`);
    await p.waitForTimeout(300);
    shots[`${design} ${name} rest`] = await p.screenshot();
    // The fades are paused in the same task that starts them, before the compositor runs any.
    await p.evaluate(() => {
      document
        .querySelectorAll("#fading [data-speaks], #fading-row [data-speaks]")
        .forEach((e) => e.classList.add("is-speaking"));
      document.getAnimations().forEach((a) => a.pause());
    });
    for (const at of [0, 40, 80, 120]) {
      await p.evaluate(
        (at) =>
          document.getAnimations().forEach((a) => {
            a.pause();
            a.currentTime = at;
          }),
        at,
      );
      // Two frames for the paused animations to be taken off the compositor and drawn.
      await p.evaluate(
        () =>
          new Promise((done) =>
            requestAnimationFrame(() => requestAnimationFrame(done)),
          ),
      );
      await p.waitForTimeout(50);
      shots[`${design} ${name} fade ${at}`] = await p.screenshot();
    }
    await p.close();
  }
const cmp = await browser.newPage();
for (const key of Object.keys(shots).filter((k) => k.includes(" before "))) {
  const other = key.replace(" before ", " after ");
  writeFileSync(`${out}/${key.replace(/ /g, "-")}.png`, shots[key]);
  writeFileSync(`${out}/${other.replace(/ /g, "-")}.png`, shots[other]);
  const diff = await cmp.evaluate(
    async ([a, b]) => {
      const load = async (src) => {
        const i = new Image();
        i.src = src;
        await i.decode();
        const c = new OffscreenCanvas(i.width, i.height);
        const x = c.getContext("2d");
        x.drawImage(i, 0, 0);
        return x.getImageData(0, 0, i.width, i.height).data;
      };
      const [da, db] = [await load(a), await load(b)];
      let n = 0,
        max = 0;
      const xs = [],
        ys = [];
      for (let i = 0; i < da.length; i += 4) {
        const d = Math.max(
          Math.abs(da[i] - db[i]),
          Math.abs(da[i + 1] - db[i + 1]),
          Math.abs(da[i + 2] - db[i + 2]),
        );
        if (d > 0) {
          n++;
          xs.push((i / 4) % 620);
          ys.push(Math.floor(i / 4 / 620));
        }
        max = Math.max(max, d);
      }
      return {
        pixels: n,
        max,
        box: n
          ? [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)]
          : [],
      };
    },
    [
      `data:image/png;base64,${shots[key].toString("base64")}`,
      `data:image/png;base64,${shots[other].toString("base64")}`,
    ],
  );
  console.log(
    `${key.replace(" before", "")}: ${diff.pixels} pixels differ, largest channel difference ${diff.max} in ${diff.box}`,
  );
}
await browser.close();
console.log(`screenshots in ${out}`);
