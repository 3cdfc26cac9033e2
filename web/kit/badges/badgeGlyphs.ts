import { ownValue } from "../tables/ownValue";

/** The platform badge's hexagon on the 20-unit grid. */
export const HEX_PATH = "M10 1.2 17.6 5.6v8.8L10 18.8 2.4 14.4V5.6z";

// Line drawings on a 20-unit grid, stroked with round ends; dots are zero-length
// strokes. They are drawn shrunk into the middle of the badge's shape.
export const BADGE_GLYPHS = {
  pelkin:
    "M6 3h8a3 3 0 0 1 3 3v8a3 3 0 0 1-3 3H6a3 3 0 0 1-3-3V6a3 3 0 0 1 3-3zM7.7 3.4v13.2M12.3 3.4v13.2M3.4 7.7h13.2M3.4 12.3h13.2",
  star: "M10 2.5l2.3 4.8 5.2.7-3.8 3.6.9 5.2L10 14.3l-4.6 2.5.9-5.2L2.5 8l5.2-.7z",
  crown: "M3.5 16h13M3.5 13l-1-7.5 4.5 3.5L10 3.5l3 5.5 4.5-3.5-1 7.5z",
  flame:
    "M10 18c-3.3 0-5.5-2.3-5.5-5.3 0-3.2 2.6-4.6 3-8.2 2.3 1.3 3.3 3.3 3.3 5.3 1-.6 1.6-1.6 1.8-2.9 1.9 1.6 2.9 3.6 2.9 5.8 0 3-2.2 5.3-5.5 5.3z",
  shield: "M10 2.5l6.5 2.5v5c0 4-2.8 6.8-6.5 8-3.7-1.2-6.5-4-6.5-8V5z",
  heart:
    "M10 17s-7-4.3-7-9.2A3.8 3.8 0 0 1 10 5.6a3.8 3.8 0 0 1 7 2.2C17 12.7 10 17 10 17z",
  bolt: "M11.5 2 4.5 11.5h5L8.5 18l7-9.5h-5z",
  crosshair:
    "M4 10a6 6 0 1 0 12 0 6 6 0 1 0-12 0M10 1.5v5M10 13.5v5M1.5 10h5M13.5 10h5",
  trophy:
    "M6 3h8v5a4 4 0 0 1-8 0zM6 5H3v1.5a3 3 0 0 0 3 3M14 5h3v1.5a3 3 0 0 1-3 3M10 12v4M6.5 17.5h7",
  skull:
    "M10 2.5c-4 0-6.5 2.8-6.5 6.3 0 2.2 1 3.6 2.5 4.5V17h8v-3.7c1.5-.9 2.5-2.3 2.5-4.5 0-3.5-2.5-6.3-6.5-6.3zM7.5 9.5h.01M12.5 9.5h.01M10 17v-2.5",
  music:
    "M7.5 15V4.5l9-2V13M7.5 15a2.3 2.3 0 1 1-4.6 0 2.3 2.3 0 0 1 4.6 0zM16.5 13a2.3 2.3 0 1 1-4.6 0 2.3 2.3 0 0 1 4.6 0z",
  leaf: "M4 16C4 8 9 4 17 3.5 16.5 11.5 12 16 4 16zM4 16l7.5-7.5",
} as const;

export type BadgeGlyphName = keyof typeof BADGE_GLYPHS;

export const BADGE_ICONS = Object.keys(BADGE_GLYPHS) as BadgeGlyphName[];

export function badgeGlyphPath(name: unknown): string {
  return ownValue<string>(BADGE_GLYPHS, name) ?? BADGE_GLYPHS.star;
}
