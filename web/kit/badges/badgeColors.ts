import { ownValue } from "../tables/ownValue";

export interface BadgeColor {
  fill: string;
  /** The glyph's colour on that fill. */
  ink: string;
  label: string;
}

export const BADGE_COLORS = {
  amber: { fill: "#e7a73a", ink: "#2f1f00", label: "Янтарный" },
  red: { fill: "#e5534b", ink: "#fff", label: "Красный" },
  orange: { fill: "#ee7d3b", ink: "#2a1200", label: "Оранжевый" },
  green: { fill: "#3fb37f", ink: "#062616", label: "Зелёный" },
  teal: { fill: "#2bb3a8", ink: "#032724", label: "Бирюзовый" },
  blue: { fill: "#3b86e5", ink: "#fff", label: "Синий" },
  violet: { fill: "#8b6cf0", ink: "#fff", label: "Фиолетовый" },
  pink: { fill: "#e2619f", ink: "#fff", label: "Розовый" },
  gray: { fill: "#7d8aa0", ink: "#fff", label: "Серый" },
} as const satisfies Record<string, BadgeColor>;

export type BadgeColorName = keyof typeof BADGE_COLORS;

export const BADGE_COLOR_NAMES = Object.keys(BADGE_COLORS) as BadgeColorName[];

// The service's colour never reaches a style itself, only the table's entry for it.
export function badgeColor(name: unknown): BadgeColor {
  return ownValue<BadgeColor>(BADGE_COLORS, name) ?? BADGE_COLORS.gray;
}
