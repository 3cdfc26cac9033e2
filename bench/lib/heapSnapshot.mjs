// A page's JS heap over the DevTools protocol, summed by constructor as the DevTools memory
// panel's summary does: how many objects, their own size, and the size they retain (what
// would be freed with them), from the heap's dominator tree.

/** Takes a heap snapshot of `page` (a harness Page) and gives its parsed JSON. */
export async function takeHeapSnapshot(page) {
  const chunks = [];
  const collect = (data) => {
    const message = JSON.parse(String(data));
    if (message.method === "HeapProfiler.addHeapSnapshotChunk")
      chunks.push(message.params.chunk);
  };
  page.socket.on("message", collect);
  try {
    await page.send("HeapProfiler.enable");
    await page.send("HeapProfiler.takeHeapSnapshot", { reportProgress: false });
  } finally {
    page.socket.off("message", collect);
  }
  return JSON.parse(chunks.join(""));
}

// The group a node counts in: objects by their constructor, the engine's own kinds in
// parentheses, DOM nodes out of the document marked as DevTools marks them.
function groupName(type, name, detached) {
  switch (type) {
    case "object":
    case "native":
      return detached ? `Detached ${name}` : name;
    case "closure":
      return "(closure)";
    case "string":
    case "concatenated string":
    case "sliced string":
      return "(string)";
    case "code":
      return "(compiled code)";
    case "hidden":
    case "object shape":
      return "(system)";
    default:
      return `(${type})`;
  }
}

/**
 * Map of group → { count, self, retained } in bytes. A group's retained size adds up the
 * objects of the group that no other object of it dominates, so nothing counts twice.
 */
export function summarize(snapshot) {
  const { meta } = snapshot.snapshot;
  const nodeFields = meta.node_fields;
  const edgeFields = meta.edge_fields;
  const nodeTypes = meta.node_types[0];
  const edgeTypes = meta.edge_types[0];
  const { nodes, edges, strings } = snapshot;
  const width = nodeFields.length;
  const edgeWidth = edgeFields.length;
  const at = (field) => nodeFields.indexOf(field);
  const [typeAt, nameAt, selfAt, countAt, detachedAt] = [
    at("type"),
    at("name"),
    at("self_size"),
    at("edge_count"),
    at("detachedness"),
  ];
  const edgeTypeAt = edgeFields.indexOf("type");
  const toAt = edgeFields.indexOf("to_node");
  const weak = edgeTypes.indexOf("weak");
  const n = nodes.length / width;

  const firstEdge = new Uint32Array(n + 1);
  for (let i = 0; i < n; i++)
    firstEdge[i + 1] = firstEdge[i] + nodes[i * width + countAt] * edgeWidth;
  const successors = (i, visit) => {
    for (let e = firstEdge[i]; e < firstEdge[i + 1]; e += edgeWidth)
      if (edges[e + edgeTypeAt] !== weak) visit(edges[e + toAt] / width);
  };

  // Post-order numbers from a depth-first walk from the root (node 0).
  const order = new Int32Array(n).fill(-1);
  const byOrder = [];
  const seen = new Uint8Array(n);
  const stack = [0];
  const cursor = new Uint32Array(n);
  seen[0] = 1;
  cursor[0] = firstEdge[0];
  while (stack.length > 0) {
    const v = stack.at(-1);
    let pushed = false;
    while (cursor[v] < firstEdge[v + 1]) {
      const e = cursor[v];
      cursor[v] += edgeWidth;
      if (edges[e + edgeTypeAt] === weak) continue;
      const w = edges[e + toAt] / width;
      if (seen[w]) continue;
      seen[w] = 1;
      cursor[w] = firstEdge[w];
      stack.push(w);
      pushed = true;
      break;
    }
    if (!pushed) {
      stack.pop();
      order[v] = byOrder.length;
      byOrder.push(v);
    }
  }

  const predecessors = Array.from({ length: n }, () => []);
  for (const v of byOrder)
    successors(v, (w) => {
      if (order[w] >= 0) predecessors[w].push(v);
    });

  // Dominators, iteratively (Cooper, Harvey and Kennedy), in reverse post-order.
  const dominator = new Int32Array(n).fill(-1);
  dominator[0] = 0;
  const intersect = (a, b) => {
    while (a !== b) {
      while (order[a] < order[b]) a = dominator[a];
      while (order[b] < order[a]) b = dominator[b];
    }
    return a;
  };
  for (let changed = true; changed;) {
    changed = false;
    for (let k = byOrder.length - 2; k >= 0; k--) {
      const v = byOrder[k];
      let next = -1;
      for (const p of predecessors[v])
        if (dominator[p] >= 0) next = next < 0 ? p : intersect(p, next);
      if (next >= 0 && dominator[v] !== next) {
        dominator[v] = next;
        changed = true;
      }
    }
  }

  const retained = new Float64Array(n);
  for (const v of byOrder) retained[v] += nodes[v * width + selfAt];
  for (const v of byOrder) if (v !== 0) retained[dominator[v]] += retained[v];

  const groupOf = new Int32Array(n);
  const groups = [];
  const ids = new Map();
  for (const v of byOrder) {
    const base = v * width;
    const name = groupName(
      nodeTypes[nodes[base + typeAt]],
      strings[nodes[base + nameAt]],
      detachedAt >= 0 && nodes[base + detachedAt] === 2,
    );
    if (!ids.has(name)) {
      ids.set(name, groups.length);
      groups.push({ name, count: 0, self: 0, retained: 0 });
    }
    groupOf[v] = ids.get(name);
    groups[groupOf[v]].count += 1;
    groups[groupOf[v]].self += nodes[base + selfAt];
  }

  // Down the dominator tree, counting each group's members on the current path.
  const children = Array.from({ length: n }, () => []);
  for (const v of byOrder) if (v !== 0) children[dominator[v]].push(v);
  const onPath = new Int32Array(groups.length);
  const walk = [[0, 0]];
  while (walk.length > 0) {
    const top = walk.at(-1);
    const [v, next] = top;
    if (next === 0) {
      if (onPath[groupOf[v]] === 0) groups[groupOf[v]].retained += retained[v];
      onPath[groupOf[v]] += 1;
    }
    if (next < children[v].length) {
      top[1] += 1;
      walk.push([children[v][next], 0]);
    } else {
      onPath[groupOf[v]] -= 1;
      walk.pop();
    }
  }
  // The synthetic roots retain everything; they are no one's cost.
  return new Map(
    groups.filter((g) => g.name !== "(synthetic)").map((g) => [g.name, g]),
  );
}

const kib = (bytes) => (bytes / 1024).toFixed(0).padStart(7);

/**
 * Lines comparing summaries taken at `labels` (one per summary): the `top` groups whose
 * retained size grew most from the first to the last, with count and retained KiB at each.
 */
export function growthTable(labels, summaries, top = 15) {
  const first = summaries[0];
  const last = summaries.at(-1);
  const grown = [...last.values()]
    .map((g) => ({
      name: g.name,
      delta: g.retained - (first.get(g.name)?.retained ?? 0),
    }))
    .sort((a, b) => b.delta - a.delta)
    .slice(0, top);
  const header = labels.map((l) => `${l}`.padStart(16)).join("");
  return [
    `${"constructor".padEnd(40)}${header}   (count / retained KiB)`,
    ...grown.map(({ name }) => {
      const cells = summaries
        .map((s) => {
          const g = s.get(name);
          return g
            ? `${String(g.count).padStart(7)} /${kib(g.retained)}`
            : "      - /      -";
        })
        .join("");
      return `${name.slice(0, 39).padEnd(40)}${cells}`;
    }),
  ];
}
