/** How large the tiles are for a room of this many people. */
export type TileTier = "l" | "m" | "s" | "x";

export function tileTier(count: number): TileTier {
  if (count <= 3) return "l";
  if (count <= 6) return "m";
  if (count <= 16) return "s";
  return "x";
}

/** Columns of the large-tile grid; the invite tile takes a cell of its own. */
export function largeColumns(count: number, withInvite: boolean): number {
  return Math.min(3, count + (withInvite ? 1 : 0));
}

/** Meter cells by tier, [columns, rows]. */
export const METER_GEOMETRY: Record<TileTier, readonly [number, number]> = {
  l: [8, 4],
  m: [6, 3],
  s: [6, 1],
  x: [6, 3],
};
