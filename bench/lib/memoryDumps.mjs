// The engine's own memory accounting, by allocator, over the DevTools protocol: a browser-wide
// trace of the memory-infra category alone, into which detailed memory dumps are asked for at
// chosen moments. Debian's Chromium answers them; the desktop engine accepts the trace but never
// answers a dump, so this reads the web version only.

const SCALAR = (attrs, name) =>
  attrs?.[name] ? parseInt(attrs[name].value, 16) : undefined;

// Segments that name one instance (an object's address, a hash, a tile) are folded into one row
// of their kind, so that dumps taken at different moments line up.
const INSTANCE =
  /^(__[0-9a-f]+|0x[0-9a-f]+|child_0x[0-9a-f]+|[0-9a-f]{32}|tile_-?\d+|tile_manager_-?\d+|provider_-?\d+|db_0x[0-9a-f]+|memenv_0x[0-9a-f]+)$/i;
// Blink's object types carry an index that differs from dump to dump ("blink::Node (0x1a4)").
const rowOf = (name) =>
  name
    .split("/")
    .map((part) =>
      INSTANCE.test(part) ? "*" : part.replace(/ \(0x[0-9a-f]+\)$/i, ""),
    )
    .join("/");

/** Starts the trace on `browser` (Playwright's); answers dump() and finish(). */
export async function memoryDumps(browser) {
  const cdp = await browser.newBrowserCDPSession();
  await cdp.send("Tracing.start", {
    traceConfig: {
      includedCategories: ["disabled-by-default-memory-infra"],
      excludedCategories: ["*"],
      memoryDumpConfig: { triggers: [] },
    },
    transferMode: "ReturnAsStream",
  });
  let asked = 0;
  return {
    /** Asks for a detailed dump of every process; resolves once all have answered. */
    async dump() {
      // Refused while the trace is still starting in every process (a loaded machine): asked
      // again a second later.
      for (let tries = 1; ; tries += 1) {
        const { success } = await cdp.send("Tracing.requestMemoryDump", {
          levelOfDetail: "detailed",
        });
        if (success) break;
        if (tries === 5) throw new Error("the memory dump was refused");
        await new Promise((again) => setTimeout(again, 1000));
      }
      asked += 1;
    },
    /**
     * Ends the trace; answers, for each process of `kind` ("Renderer"), its dumps in the order
     * asked: { pid, dumps: [{ footprint, rows: Map(row -> { size, count }) }] }.
     */
    async finish(kind = "Renderer") {
      const complete = new Promise((done) =>
        cdp.once("Tracing.tracingComplete", done),
      );
      await cdp.send("Tracing.end");
      const { stream } = await complete;
      const chunks = [];
      for (;;) {
        const { data, eof, base64Encoded } = await cdp.send("IO.read", {
          handle: stream,
          size: 1 << 22,
        });
        chunks.push(base64Encoded ? Buffer.from(data, "base64") : data);
        if (eof) break;
      }
      await cdp.send("IO.close", { handle: stream });
      await cdp.detach();
      const trace = JSON.parse(chunks.join(""));
      return processDumps(trace.traceEvents ?? trace, asked, kind);
    },
  };
}

// The converted trace numbers every dump event 0x0, so a process's dumps are told apart by
// time: the events of one dump come within moments of each other, dumps minutes apart.
function processDumps(events, asked, kind) {
  const names = new Map();
  for (const e of events)
    if (e.ph === "M" && e.name === "process_name")
      names.set(e.pid, e.args.name);
  const byPid = new Map();
  const inOrder = events
    .filter((e) => e.ph === "v" && names.get(e.pid) === kind)
    .sort((a, b) => a.ts - b.ts);
  for (const e of inOrder) {
    if (!byPid.has(e.pid)) byPid.set(e.pid, []);
    const dumps = byPid.get(e.pid);
    if (!dumps.length || e.ts - dumps.at(-1).ts > 2e6)
      dumps.push({ ts: e.ts, rows: new Map() });
    const dump = dumps.at(-1);
    const { allocators, process_totals: totals } = e.args.dumps;
    if (totals) dump.footprint = parseInt(totals.private_footprint_bytes, 16);
    for (const [name, { attrs }] of Object.entries(allocators ?? {})) {
      const row = rowOf(name);
      const was = dump.rows.get(row) ?? { size: 0, count: 0 };
      dump.rows.set(row, {
        size: was.size + (SCALAR(attrs, "size") ?? 0),
        count: was.count + (SCALAR(attrs, "object_count") ?? 0),
      });
    }
  }
  return [...byPid]
    .filter(([, dumps]) => dumps.length === asked)
    .map(([pid, dumps]) => ({ pid, dumps }));
}
