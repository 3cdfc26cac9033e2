import { readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { accountEndpoints } from "../core/api/endpoints/account";
import { channelEndpoints } from "../core/api/endpoints/channels";
import { communityEndpoints } from "../core/api/endpoints/communities";
import { eventEndpoints } from "../core/api/endpoints/events";
import { peopleEndpoints } from "../core/api/endpoints/people";
import { voiceEndpoints } from "../core/api/endpoints/voice";
import { VOICE_EVENT_TYPES } from "../core/realtime/voiceOccupants";

// What the client asks of the service, read from the client itself: every endpoint method's
// verb and path, and every socket event kind something in the client reads. A method or a
// kind added to the client shows up here without anyone listing it.

const web = resolve(import.meta.dirname, "..");

export interface EndpointCall {
  name: string;
  method: string;
  path: string;
}

const ENDPOINT_GROUPS = [
  accountEndpoints,
  peopleEndpoints,
  communityEndpoints,
  channelEndpoints,
  voiceEndpoints,
  eventEndpoints,
];

/** Each method called once with stand-in arguments through a transport that only records. */
export function endpointCalls(): EndpointCall[] {
  const calls: EndpointCall[] = [];
  for (const group of ENDPOINT_GROUPS) {
    for (const [name, method] of Object.entries(group)) {
      const send = async (verb: string, path: string) => {
        calls.push({ name, method: verb, path });
      };
      const transport = { request: send, record: send };
      const args = Array.from({ length: method.length }, () => "x");
      void (method as (...a: unknown[]) => unknown).apply(transport, args);
    }
  }
  return calls;
}

function sourcesUnder(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory())
      return entry.name === "e2e" || entry.name === "node_modules"
        ? []
        : sourcesUnder(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name)
      ? [path]
      : [];
  });
}

const CLIENT_FOLDERS = [
  "core",
  "social",
  "chat",
  "events",
  "voice",
  "workspace",
];

const literals = (text: string, pattern: RegExp) =>
  [...text.matchAll(pattern)].map((m) => m[1] ?? m[2]);

/**
 * Socket event kinds the client reads: keys of the core's handler tables, the voice
 * occupancy kinds, and the kinds that socket subscribers compare or switch on.
 */
export function clientEventKinds(): { handled: string[]; local: string[] } {
  const kinds = new Set<string>(VOICE_EVENT_TYPES);
  const core = readFileSync(join(web, "core/realtime/coreHandlers.ts"), "utf8");
  for (const kind of literals(
    core,
    /^ {2}(?:"([\w.]+)"(?:\(store, data\) \{|: )|(\w+)\(store, data\) \{)/gm,
  ))
    kinds.add(kind);
  const readers = CLIENT_FOLDERS.flatMap((folder) =>
    sourcesUnder(join(web, folder)),
  )
    .map((path) => readFileSync(path, "utf8"))
    .filter((text) => /\bSocketEvent\b|subscribe\(\(event\b/.test(text));
  for (const text of readers) {
    for (const kind of literals(text, /\bcase "([\w.]+)":/g)) kinds.add(kind);
    for (const kind of literals(text, /\btype === "([\w.]+)"/g))
      kinds.add(kind);
  }
  const store = readFileSync(
    join(web, "core/realtime/realtimeStore.ts"),
    "utf8",
  );
  const local = [...store.matchAll(/notify\(\{ type: ([^}]*)\}/g)].flatMap(
    (m) => literals(m[1], /"([\w.]+)"/g),
  );
  return { handled: [...kinds].sort(), local };
}

/** Kinds the service's own code sends: every quoted word in it, comments left out. */
export function serviceEventLiterals(): Set<string> {
  const dir = join(web, "../dev/service");
  const files = [
    ...readdirSync(dir).map((name) => join(dir, name)),
    ...readdirSync(join(dir, "routes")).map((name) =>
      join(dir, "routes", name),
    ),
  ].filter(
    (path) =>
      path.endsWith(".mjs") && !/(control|socketControl)\.mjs$/.test(path),
  );
  const found = new Set<string>();
  for (const path of files) {
    const code = readFileSync(path, "utf8")
      .replace(/\/\*[\s\S]*?\*\//g, "")
      .replace(/(^|[^:])\/\/.*$/gm, "$1");
    for (const word of literals(code, /"([\w.]+)"/g)) found.add(word);
  }
  return found;
}
