import type { VoiceNode } from "../../core/records/voice";

// Node names the service uses for its own servers, and where they stand. A Map: a node
// named "constructor" is no city.
const CITIES = new Map([
  ["voice", "Санкт-Петербург"],
  ["voice-2", "Москва"],
]);

const ELSEWHERE = "Другая локация";

/** A readable place for each node; a repeated one is numbered from its second use. */
export function voiceNodeLabels(nodes: readonly VoiceNode[]): string[] {
  const seen = new Map<string, number>();
  return nodes.map((node) => {
    const base = node.location || CITIES.get(node.name) || ELSEWHERE;
    const count = (seen.get(base) ?? 0) + 1;
    seen.set(base, count);
    return count === 1 ? base : `${base} ${count}`;
  });
}
