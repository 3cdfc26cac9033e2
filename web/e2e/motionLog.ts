import { test, type Locator, type Page } from "@playwright/test";

// What elements play on the page users load, read from the browser's own animations: a
// CSS animation by its name, a transition by its property, each with its duration, as
// "name ms". Nothing here measures time.

export interface Arrival {
  /** The element came as a leaving copy (a ghost). */
  leaving: boolean;
  motion: string[];
}

type Window = {
  __motionOf?: (element: Element) => string[];
  __arrivals?: Record<string, Arrival[]>;
};

// Runs in the page (the page's policy allows no evaluated code, so the reader is defined
// there once rather than passed as text).
function defineReader() {
  const w = window as unknown as Window;
  w.__motionOf ??= (element) =>
    element
      .getAnimations()
      .map((a) => {
        const name =
          "animationName" in a
            ? (a as CSSAnimation).animationName
            : (a as CSSTransition).transitionProperty;
        return `${name} ${Number(a.effect?.getTiming().duration)}`;
      })
      .sort();
}

function install(selector: string) {
  const w = window as unknown as Window;
  const log: Arrival[] = [];
  (w.__arrivals ??= {})[selector] = log;
  const take = (element: Element) =>
    log.push({
      leaving: element.classList.contains("is-leaving"),
      motion: w.__motionOf!(element),
    });
  // Records in the frame the element arrives in, before its entering motion can end.
  new MutationObserver((records) => {
    for (const record of records)
      for (const node of record.addedNodes) {
        if (!(node instanceof Element)) continue;
        if (node.matches(selector)) take(node);
        node.querySelectorAll(selector).forEach(take);
      }
  }).observe(document, { childList: true, subtree: true });
}

/**
 * Starts recording, for every element matching `selector` that enters the page from now on
 * (also after a reload), what it plays as it arrives. Answers a reader of the record.
 */
export async function recordArrivals(page: Page, selector: string) {
  await page.addInitScript(defineReader);
  await page.addInitScript(install, selector);
  await page.evaluate(defineReader);
  await page.evaluate(install, selector);
  return () =>
    page.evaluate(
      (sel) => (window as unknown as Window).__arrivals![sel],
      selector,
    );
}

/** What the element itself plays now (its descendants' motion not included). */
export async function playing(locator: Locator): Promise<string[]> {
  await locator.page().evaluate(defineReader);
  return locator.evaluate((element) =>
    (window as unknown as Window).__motionOf!(element),
  );
}

/** Slows every animation of the page, so one can be caught and photographed mid-way. */
export async function slowMotion(page: Page, rate: number) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Animation.enable");
  await cdp.send("Animation.setPlaybackRate", { playbackRate: rate });
}

export type MotionMode = "trial" | "classic" | "reduced";

/** Puts the page in a design and motion preference, as a person's settings would. */
export async function useMotionMode(page: Page, mode: MotionMode) {
  const design = mode === "classic" ? "classic" : "v2-light";
  await page.emulateMedia({
    reducedMotion: mode === "reduced" ? "reduce" : "no-preference",
  });
  await page.evaluate((d) => {
    localStorage.setItem("pelk:design", d);
    window.dispatchEvent(new StorageEvent("storage", { key: "pelk:design" }));
  }, design);
  await page.waitForFunction(
    (d) => document.documentElement.getAttribute("data-design") === d,
    design,
  );
}

type Box = { x: number; y: number; width: number; height: number };

/**
 * Pictures of a place on the page with the target's own motion held at the given points of
 * its course (fractions of each animation), so what a frame shows never depends on how fast
 * the machine takes pictures. The place is the target's, another element's (a ghost laid
 * over it shows too) or a box that outlived its element. The motion then goes on.
 */
export async function framesOf(
  target: Locator,
  place: Locator | Box,
  name: string,
  at: readonly number[] = [0.15, 0.45, 0.8],
) {
  const page = target.page();
  // Whatever else moves (slowed as well), the target's own transitions and scripted motion
  // among it, is brought to its end: the pictures are of its keyframe animations. Again
  // before each picture, for motion that started meanwhile.
  const settle = () =>
    target.evaluate((element) => {
      for (const a of document.getAnimations()) {
        const kept =
          (a.effect as KeyframeEffect | null)?.target === element &&
          a instanceof CSSAnimation;
        const end = Number(a.effect?.getComputedTiming().endTime);
        if (!kept && Number.isFinite(end)) a.finish();
      }
    });
  await settle();
  const box = "boundingBox" in place ? await place.boundingBox() : place;
  const view = page.viewportSize();
  if (!box || !view) throw new Error(`nothing to photograph for ${name}`);
  // Only what the window shows of it.
  const x = Math.max(0, box.x);
  const y = Math.max(0, box.y);
  const clip = {
    x,
    y,
    width: Math.min(view.width, box.x + box.width) - x,
    height: Math.min(view.height, box.y + box.height) - y,
  };
  for (const [i, point] of at.entries()) {
    await settle();
    const held = await target.evaluate((element, f) => {
      const all = element
        .getAnimations()
        .filter((a) => a instanceof CSSAnimation);
      for (const a of all) {
        const timing = a.effect!.getComputedTiming();
        a.pause();
        a.currentTime = Number(timing.delay ?? 0) + Number(timing.duration) * f;
      }
      return all.length;
    }, point);
    if (held === 0) throw new Error(`${name}: nothing plays to photograph`);
    // A place the window does not show (scrolled away meanwhile) is pictured with the page.
    const shown = clip.width > 0 && clip.height > 0;
    await page.screenshot({
      path: test.info().outputPath(`${name}-${i + 1}.png`),
      clip: shown ? clip : undefined,
    });
  }
  await target.evaluate((element) =>
    element.getAnimations().forEach((a) => a.play()),
  );
}
