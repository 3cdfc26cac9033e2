// What the client's page does in a call, beside its CPU time: React commits and the components
// each rendered, the audio it holds (elements, contexts and their buffers, worklet nodes), the
// animations running, the main thread's own counters, the frames it draws, and a CPU profile
// of its scripts. A probe perturbs what it measures (the commit hook walks the tree on every
// commit), so a probed window's CPU figures are the diagnosis's, not the benchmark's.
import { writeFileSync } from "node:fs";
import { sleep } from "../../web/e2e/desktop/harness.mjs";

/** Runs in the page before its own scripts, after `countAudio`. */
export function callProbeHooks() {
  const probe = { commits: 0, rendered: 0, byName: {} };
  // Tags of the fibers that run a component of the page's: function, class, forward ref, memo.
  const COMPONENTS = new Set([0, 1, 11, 14, 15]);
  const PERFORMED_WORK = 1;
  const nameOf = (fiber) =>
    fiber.type?.displayName ||
    fiber.type?.name ||
    fiber.type?.type?.name ||
    fiber.type?.render?.name ||
    "?";
  // A fiber whose children are those of its previous version bailed out with its subtree;
  // a child of a fiber whose children were made anew belongs to this commit.
  const walk = (fiber) => {
    for (let child = fiber; child; child = child.sibling) {
      if (
        COMPONENTS.has(child.tag) &&
        (!child.alternate || child.flags & PERFORMED_WORK)
      ) {
        probe.rendered += 1;
        const name = nameOf(child);
        probe.byName[name] = (probe.byName[name] ?? 0) + 1;
      }
      if (child.child && child.child !== child.alternate?.child)
        walk(child.child);
    }
  };
  // React tells a developer-tools hook about every commit when the page has one.
  window.__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    supportsFiber: true,
    isDisabled: false,
    renderers: new Map(),
    inject: () => 1,
    checkDCE() {},
    onScheduleFiberRoot() {},
    onCommitFiberRoot(_id, root) {
      probe.commits += 1;
      const current = root.current;
      if (current.child !== current.alternate?.child) walk(current.child);
    },
    onCommitFiberUnmount() {},
    onPostCommitFiberRoot() {},
  };
  window.benchCallProbe = () => ({
    commits: probe.commits,
    rendered: probe.rendered,
    byName: { ...probe.byName },
    contexts: window.benchAudioContexts
      .filter((c) => c.state !== "closed")
      .map((c) => ({
        state: c.state,
        sampleRate: c.sampleRate,
        baseLatencyMs: Math.round(c.baseLatency * 1e4) / 10,
        outputLatencyMs: Math.round(c.outputLatency * 1e4) / 10,
      })),
    worklets: window.benchAudio().worklets,
    audioElements: [...document.querySelectorAll("audio")].map((a) => ({
      muted: a.muted,
      paused: a.paused,
      volume: a.volume,
      stream: Boolean(a.srcObject),
    })),
    animations: document
      .getAnimations()
      .filter((a) => a.playState === "running")
      .map((a) => a.animationName ?? a.constructor.name),
  });
}

const METRICS = [
  "TaskDuration",
  "ScriptDuration",
  "LayoutDuration",
  "RecalcStyleDuration",
  "LayoutCount",
  "RecalcStyleCount",
  "AudioHandlers",
  "AudioWorkletProcessors",
  "JSEventListeners",
  "Nodes",
];

async function metrics(cdp) {
  const { metrics: all } = await cdp.send("Performance.getMetrics");
  return Object.fromEntries(
    all.filter((m) => METRICS.includes(m.name)).map((m) => [m.name, m.value]),
  );
}

const tally = (counts, top = 12) =>
  Object.entries(counts)
    .sort((a, b) => b[1] - a[1])
    .slice(0, top)
    .map(([name, n]) => `${name} ${n}`)
    .join(", ");

/**
 * Reads the page's counters over `seconds` and prints what each second held: commits and
 * components rendered, the main thread's task, script, style and layout time, the audio it
 * holds and the animations running.
 */
export async function probeWindow(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const read = () => page.evaluate(() => window.benchCallProbe());
  const [before, countsBefore] = [await metrics(cdp), await read()];
  await sleep(seconds * 1000);
  const [after, counts] = [await metrics(cdp), await read()];
  await cdp.detach();
  const perSecond = (value) => (value / seconds).toFixed(1);
  const ms = (name) => perSecond((after[name] - before[name]) * 1000);
  console.log(
    `  page, a second: ${perSecond(counts.commits - countsBefore.commits)} commits rendering ${perSecond(counts.rendered - countsBefore.rendered)} components; main thread tasks ${ms("TaskDuration")} ms (script ${ms("ScriptDuration")}, style ${ms("RecalcStyleDuration")} in ${perSecond(after.RecalcStyleCount - before.RecalcStyleCount)} passes, layout ${ms("LayoutDuration")} in ${perSecond(after.LayoutCount - before.LayoutCount)})`,
  );
  const rendered = Object.fromEntries(
    Object.entries(counts.byName).map(([name, n]) => [
      name,
      n - (countsBefore.byName[name] ?? 0),
    ]),
  );
  console.log(
    `  components rendered over ${seconds} s (minified names): ${tally(rendered)}`,
  );
  const elements = counts.audioElements;
  console.log(
    `  audio: ${elements.length} audio elements (${elements.filter((a) => a.muted).length} muted, ${elements.filter((a) => a.paused).length} paused), contexts ${JSON.stringify(counts.contexts)}, worklet nodes made ${counts.worklets}, audio handlers ${after.AudioHandlers}, worklet processors ${after.AudioWorkletProcessors}`,
  );
  const animations = {};
  for (const name of counts.animations)
    animations[name] = (animations[name] ?? 0) + 1;
  console.log(
    `  running animations: ${counts.animations.length ? tally(animations) : "none"}; DOM nodes ${after.Nodes}, listeners ${after.JSEventListeners}`,
  );
}

// What a frame costs on the main thread, step by step, and which elements were repainted.
const FRAME_STEPS = [
  "UpdateLayoutTree",
  "Layout",
  "PrePaint",
  "Paint",
  "Layerize",
  "Commit",
  "FunctionCall",
  "TimerFire",
  "FireAnimationFrame",
];

// The invalidation tracking's events, by what they invalidate.
const INVALIDATIONS = {
  StyleRecalcInvalidationTracking: "style",
  LayoutInvalidationTracking: "layout",
  PaintInvalidationTracking: "paint",
};

/** The page's main thread in a trace: the renderer thread with the most events. */
function mainThreadEvents(traceEvents) {
  const main = new Set(
    traceEvents
      .filter((e) => e.ph === "M" && e.args?.name === "CrRendererMain")
      .map((e) => `${e.pid}:${e.tid}`),
  );
  const byThread = new Map();
  for (const event of traceEvents) {
    const thread = `${event.pid}:${event.tid}`;
    if (!main.has(thread)) continue;
    if (!byThread.has(thread)) byThread.set(thread, []);
    byThread.get(thread).push(event);
  }
  return [...byThread.values()].sort((a, b) => b.length - a.length)[0] ?? [];
}

async function trace(browser, page, seconds, categories) {
  await browser.startTracing(page, { categories });
  await sleep(seconds * 1000);
  return (await browser.stopTracing()).toString();
}

/**
 * Frames the page's renderer drew over `seconds`, from a trace of the timeline's events: how
 * many a second, what each step of a frame took on the main thread (its own CPU time, which a
 * loaded machine does not inflate as it does wall time) and the scripts by function; then, from
 * a second trace of 2 s with the invalidation tracking (which costs time of its own), which
 * elements had their style, layout or paint invalidated. With `keepAs` the first trace is
 * also written there, for the developer tools' performance panel.
 */
export async function traceFrames(browser, page, seconds, keepAs = "") {
  const timeline = await trace(browser, page, seconds, [
    "devtools.timeline",
    "disabled-by-default-devtools.timeline.frame",
  ]);
  if (keepAs) writeFileSync(keepAs, timeline);
  const { traceEvents } = JSON.parse(timeline);
  // The compositor begins and draws the frames; the main thread paints them.
  const drawn = (name) =>
    traceEvents.filter((e) => e.name === name && e.ph !== "E").length;
  const frames = drawn("BeginMainThreadFrame") || 1;
  const events = mainThreadEvents(traceEvents);
  const counts = {};
  const cpu = {};
  const scripts = {};
  for (const event of events) {
    if (event.ph !== "X") continue;
    counts[event.name] = (counts[event.name] ?? 0) + 1;
    const us = event.tdur ?? event.dur ?? 0;
    cpu[event.name] = (cpu[event.name] ?? 0) + us;
    if (event.name === "FunctionCall") {
      const { functionName, url, lineNumber, columnNumber } = event.args.data;
      const key = `${functionName || "(anonymous)"} ${url?.split("/").at(-1)}:${lineNumber}:${columnNumber}`;
      scripts[key] = (scripts[key] ?? 0) + us;
    }
  }
  const rate = (name) => ((counts[name] ?? 0) / seconds).toFixed(1);
  console.log(
    `  frames a second: DrawFrame ${(drawn("DrawFrame") / seconds).toFixed(1)}, BeginMainThreadFrame ${(frames / seconds).toFixed(1)}, Paint ${rate("Paint")}, Layerize ${rate("Layerize")}, UpdateLayoutTree ${rate("UpdateLayoutTree")}, Layout ${rate("Layout")}, TimerFire ${rate("TimerFire")}, FunctionCall ${rate("FunctionCall")}`,
  );
  const ms = (table) =>
    Object.fromEntries(
      Object.entries(table).map(([name, us]) => [name, Math.round(us / 1000)]),
    );
  console.log(
    `  main thread's CPU by trace event over ${seconds} s (ms, nested events inside their callers' figures too): ${tally(ms(cpu), 10)}`,
  );
  const perFrame = FRAME_STEPS.map(
    (name) => `${name} ${((cpu[name] ?? 0) / 1000 / frames).toFixed(2)}`,
  ).join(", ");
  console.log(`  main thread a frame (ms, over ${frames} frames): ${perFrame}`);
  console.log(`  scripts by function (ms): ${tally(ms(scripts), 6)}`);

  const tracked = mainThreadEvents(
    JSON.parse(
      await trace(browser, page, 2, [
        "devtools.timeline",
        "disabled-by-default-devtools.timeline.invalidationTracking",
      ]),
    ).traceEvents,
  );
  const invalidated = {};
  for (const event of tracked) {
    const kind = INVALIDATIONS[event.name];
    if (!kind) continue;
    const node = (event.args?.data?.nodeName ?? "?").replace(/ id='[^']*'/, "");
    // A layout's reason says what started it (a style change, text, an inserted child).
    const reason =
      kind === "layout" && event.args?.data?.reason
        ? ` (${event.args.data.reason})`
        : "";
    const key = `${kind} ${node}${reason}`;
    invalidated[key] = (invalidated[key] ?? 0) + 1;
  }
  console.log(
    `  invalidated over 2 s, by element: ${tally(invalidated, 8) || "none"}`,
  );
  const painted = {};
  for (const event of tracked)
    if (event.name === "Paint" && event.ph === "X") {
      const node = event.args.data.nodeName ?? "?";
      painted[node] = (painted[node] ?? 0) + 1;
    }
  console.log(
    `  painted over 2 s, by the element each paint began at: ${tally(painted, 6) || "none"}`,
  );
}

/**
 * What the audio threads spend their time on, from a trace of `seconds` with the web audio
 * categories: each event's own time (its duration less that of the events inside it), by
 * thread and event, so that every kind of node of the graph (a gain, a filter, a worklet, a
 * stream source) and each output stream's callbacks show apart. Tracing every node's every
 * block costs time of its own: the shares count, not the sums.
 */
export async function traceAudio(browser, page, seconds) {
  await browser.startTracing(page, {
    categories: ["webaudio", "disabled-by-default-webaudio.audionode", "audio"],
  });
  await sleep(seconds * 1000);
  const { traceEvents } = JSON.parse((await browser.stopTracing()).toString());
  const threadNames = new Map();
  const byThread = new Map();
  for (const event of traceEvents) {
    const thread = `${event.pid}:${event.tid}`;
    if (event.ph === "M" && event.name === "thread_name")
      threadNames.set(thread, event.args.name);
    else if (event.ph === "X" && event.dur !== undefined) {
      if (!byThread.has(thread)) byThread.set(thread, []);
      byThread.get(thread).push(event);
    }
  }
  const own = new Map();
  for (const [thread, events] of byThread) {
    const name = (threadNames.get(thread) ?? "?").replace(/ thread$/, "");
    events.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const open = [];
    const add = (event, us) => {
      const key = `${name} ${event.name}`;
      own.set(key, (own.get(key) ?? 0) + us);
    };
    for (const event of events) {
      while (open.length && open.at(-1).end <= event.ts) {
        const done = open.pop();
        add(done.event, done.own);
      }
      if (open.length) open.at(-1).own -= event.dur;
      open.push({ event, end: event.ts + event.dur, own: event.dur });
    }
    for (const done of open) add(done.event, done.own);
  }
  const ms = Object.fromEntries(
    [...own].map(([key, us]) => [key, Math.round(us / 1000)]),
  );
  console.log(
    `  audio threads' own time by event over ${seconds} s, traced (ms): ${tally(ms, 16)}`,
  );
}

/** The page's scripts by their own time, from a sampling profile of `seconds`. */
export async function profileScripts(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 500 });
  await cdp.send("Profiler.start");
  await sleep(seconds * 1000);
  const { profile } = await cdp.send("Profiler.stop");
  await cdp.detach();
  const step = (profile.endTime - profile.startTime) / profile.samples.length;
  const self = {};
  for (const node of profile.nodes) {
    const { functionName, url, lineNumber } = node.callFrame;
    const where = url ? `${url.split("/").at(-1)}:${lineNumber + 1}` : "";
    const key = `${functionName || "(anonymous)"} ${where}`.trim();
    self[key] = (self[key] ?? 0) + node.hitCount;
  }
  const ms = Object.fromEntries(
    Object.entries(self).map(([key, hits]) => [
      key,
      Math.round((hits * step) / 1000),
    ]),
  );
  console.log(`  scripts' own time over ${seconds} s (ms): ${tally(ms, 20)}`);
}

// Categories that name what every task of a thread runs: the scheduler's task with where it was
// posted from, the message or IPC it carries, V8's work and collections, the compositor's and
// the GPU process's frames.
const TASK_CATEGORIES = [
  "toplevel",
  "toplevel.flow",
  "devtools.timeline",
  "disabled-by-default-devtools.timeline",
  "disabled-by-default-devtools.timeline.frame",
  "v8",
  "blink",
  "cc",
  "viz",
  "gpu",
  "mojom",
  "ipc",
  "renderer.scheduler",
  "benchmark",
  "media",
  "webrtc",
];

/** The trace's complete events by thread, begin/end pairs joined into one. */
function eventsByThread(traceEvents) {
  const names = new Map();
  const byThread = new Map();
  const open = new Map();
  const add = (thread, event) => {
    if (!byThread.has(thread)) byThread.set(thread, []);
    byThread.get(thread).push(event);
  };
  for (const event of traceEvents) {
    const thread = `${event.pid}:${event.tid}`;
    if (event.ph === "M" && event.name === "thread_name")
      names.set(thread, event.args.name);
    else if (event.ph === "X") add(thread, event);
    else if (event.ph === "B") {
      if (!open.has(thread)) open.set(thread, []);
      open.get(thread).push(event);
    } else if (event.ph === "E") {
      const begun = open.get(thread)?.pop();
      if (begun)
        add(thread, {
          ...begun,
          ph: "X",
          dur: event.ts - begun.ts,
          tdur:
            begun.tts !== undefined && event.tts !== undefined
              ? event.tts - begun.tts
              : undefined,
        });
    }
  }
  return { names, byThread };
}

/** Where a top-level task was posted from, when the trace says. */
const postedFrom = (event) => {
  const a = event.args ?? {};
  const file = a.src_file ?? a.task?.posted_from?.file_name;
  const func = a.src_func ?? a.task?.posted_from?.function_name;
  return file || func
    ? `${(file ?? "").split("/").at(-1)}:${func ?? ""}`
    : event.name;
};

/**
 * Every task of the page's renderer main thread, its compositor threads, its thread pool's
 * workers (where the compositor's software raster runs) and the GPU process over `seconds`, from a trace with the scheduler's, V8's, IPC's and the compositor's
 * categories: each event's own CPU time (less the events inside it) by name, thread by thread,
 * and the main thread's top-level tasks by where they were posted from and by the first named
 * event inside them. Tracing this much costs time of its own: the shares count, not the sums.
 */
export async function traceTasks(browser, page, seconds, keepAs = "") {
  const text = await trace(browser, page, seconds, TASK_CATEGORIES);
  if (keepAs) writeFileSync(keepAs, text);
  const { traceEvents } = JSON.parse(text);
  const { names, byThread } = eventsByThread(traceEvents);
  const main = mainThreadEvents(traceEvents);
  const mainKey = main.length ? `${main[0].pid}:${main[0].tid}` : "";
  const mainPid = main[0]?.pid;
  const ms = (us) => Math.round(us / 1000);
  const interesting = [...byThread.keys()].filter((thread) => {
    const name = names.get(thread) ?? "";
    return (
      thread === mainKey ||
      (thread.startsWith(`${mainPid}:`) &&
        /Compositor|Media|WebRTC|ThreadPoolForeground/.test(name)) ||
      /^(CrGpuMain|VizCompositorThread|CompositorGpuThread)/.test(name)
    );
  });
  for (const thread of interesting) {
    const events = byThread
      .get(thread)
      .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const self = {};
    const tasks = {};
    const inside = {};
    let total = 0;
    const stack = [];
    const close = (until) => {
      while (stack.length && stack.at(-1).end <= until) {
        const done = stack.pop();
        self[done.event.name] = (self[done.event.name] ?? 0) + done.own;
        if (!stack.length && !done.named) {
          const alone = `${done.event.name} alone`;
          inside[alone] = (inside[alone] ?? 0) + done.cpu;
        }
      }
    };
    for (const event of events) {
      const cpu = event.tdur ?? 0;
      close(event.ts);
      if (stack.length) {
        const parent = stack.at(-1);
        parent.own -= cpu;
        const top = stack[0];
        if (
          !top.named &&
          event.name !== top.event.name &&
          !/RunTask|ThreadController|SequenceManager|Scheduler|Receive mojo|Mojo|IPC/.test(
            event.name,
          )
        ) {
          top.named = true;
          inside[event.name] = (inside[event.name] ?? 0) + top.cpu;
        }
      } else {
        total += cpu;
        const from = postedFrom(event);
        tasks[from] = (tasks[from] ?? 0) + cpu;
      }
      stack.push({
        event,
        end: event.ts + event.dur,
        own: cpu,
        cpu,
        named: false,
      });
    }
    close(Infinity);
    const perSecond = (table) =>
      Object.fromEntries(Object.entries(table).map(([k, us]) => [k, ms(us)]));
    const name = thread === mainKey ? "page main" : names.get(thread);
    console.log(
      `  ${name} (${thread}): ${ms(total)} ms of top-level tasks in ${seconds} s, traced`,
    );
    console.log(`    own time by event (ms): ${tally(perSecond(self), 14)}`);
    if (thread === mainKey) {
      console.log(
        `    tasks by where posted (ms): ${tally(perSecond(tasks), 12)}`,
      );
      console.log(
        `    tasks by the first event inside (ms): ${tally(perSecond(inside), 14)}`,
      );
    }
  }
}
