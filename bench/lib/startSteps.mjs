// What a signed-in start is made of, read in the page once it shows the workspace: the
// page's own timings of the document, its scripts and the service's answers. Shared by the
// breakdowns of the web version and of the desktop client.

// Runs in the page once the map and the messages are in the document, in the task that put
// them there: notes when the frame that first holds them was painted (the figure's moment
// comes from the insertion, before that frame). A one-pixel text inserted now with the engine's
// element timing mark is painted in that same frame; marking the map's own texts was tried,
// and the desktop client's engine gives no entry for a mark set after an element's insertion.
export function markMapPaint() {
  window.__mapMarkedAt = performance.now();
  const painted = (window.__mapPainted = new Map());
  new PerformanceObserver((list) => {
    for (const e of list.getEntries())
      painted.set(e.identifier, e.renderTime || e.loadTime);
  }).observe({ type: "element" });
  const probe = document.createElement("div");
  probe.textContent = ".";
  probe.setAttribute("elementtiming", "map");
  probe.style.cssText =
    "position: fixed; left: 0; top: 0; font-size: 1px; pointer-events: none";
  document.body.append(probe);
}

// Runs in the page from its start (where a script can be given before the page's own, with
// markMapPaint as its argument): notes the first moment the workspace shows its channel map
// and the open channel's messages (the desktop benchmark's condition; the page's policy allows
// no evaluated text, so it is written out here).
export const watchShown = (markPaint) => {
  const check = () => {
    if (
      window.__shownAt ||
      !document.querySelector(".voice-card") ||
      !document.querySelector(".chat-messages .message-body")
    )
      return;
    window.__shownAt = performance.now();
    markPaint();
  };
  new MutationObserver(check).observe(document, {
    subtree: true,
    childList: true,
    characterData: true,
  });
};

// Runs in the page once it shows: every step as [start, end] in ms from the time origin, and
// the time origin itself (ms since the epoch). "map shown" is there when watchShown ran, "map
// painted" when markMapPaint ran and its frame was painted within five seconds of the read,
// "commit task" when the task that inserted the map (markMapPaint's) ran 50 ms or longer: the
// engine's long task entry around that moment, the workspace's first commit with the style and
// layout forced inside it.
export async function readSteps() {
  const painted = await new Promise((resolve) => {
    const until = performance.now() + 5000;
    const check = () => {
      const seen = window.__mapPainted;
      if (seen?.size) resolve(seen.get("map"));
      else if (!seen || performance.now() > until) resolve(null);
      else setTimeout(check, 50);
    };
    check();
  });
  const longTasks = await new Promise((resolve) => {
    const observer = new PerformanceObserver((list) => {
      observer.disconnect();
      resolve(list.getEntries());
    });
    observer.observe({ type: "longtask", buffered: true });
    setTimeout(() => resolve([]), 200);
  });
  const marked = window.__mapMarkedAt;
  const commit = longTasks.find(
    (t) => t.startTime <= marked && marked <= t.startTime + t.duration,
  );
  const resources = performance.getEntriesByType("resource");
  const span = (test) => {
    const e = resources.find((r) => test(new URL(r.name).pathname));
    return e ? [e.startTime, e.responseEnd] : null;
  };
  const nav = performance.getEntriesByType("navigation")[0];
  const steps = {
    document: [0, nav.responseEnd],
    "main script": span((p) => /^\/assets\/main-[^/]*\.js$/.test(p)),
    "load event": [0, nav.loadEventEnd],
    "signed-in part": span((p) => /\/signedInPart-[^/]*\.js$/.test(p)),
    account: span((p) => p === "/api/auth/me"),
    "community list": span((p) => p === "/api/communities"),
    "community detail": span((p) => /^\/api\/communities\/[^/]+$/.test(p)),
    messages: span((p) => /^\/api\/channels\/[^/]+\/messages$/.test(p)),
  };
  if (commit)
    steps["commit task"] = [
      commit.startTime,
      commit.startTime + commit.duration,
    ];
  if (window.__shownAt) steps["map shown"] = [0, window.__shownAt];
  if (painted) steps["map painted"] = [0, painted];
  return { origin: performance.timeOrigin, steps };
}

/** Medians of every step's start and end over the runs, one line each. */
export function printSteps(title, runs, median) {
  const ms = (v) => (v === undefined || Number.isNaN(v) ? "—" : v.toFixed(0));
  console.log(title);
  for (const step of Object.keys(runs[0])) {
    const spans = runs.map((r) => r[step]).filter(Boolean);
    const start = median(spans.map((s) => s[0]));
    const end = median(spans.map((s) => s[1]));
    console.log(
      `  ${step.padEnd(17)} ${ms(start).padStart(5)} – ${ms(end).padStart(5)}`,
    );
  }
}
