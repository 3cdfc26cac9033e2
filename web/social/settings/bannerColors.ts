export const BANNER_COLORS: readonly { color: string; label: string }[] = [
  { color: "#2a6fd6", label: "Синий" },
  { color: "#1f7a6b", label: "Бирюзовый" },
  { color: "#2f8a4c", label: "Зелёный" },
  { color: "#8a5a2b", label: "Сироп" },
  { color: "#a8403a", label: "Красный" },
  { color: "#6b4fc4", label: "Фиолетовый" },
  { color: "#3a4558", label: "Графит" },
];

export const DEFAULT_BANNER_COLOR = BANNER_COLORS[0]!.color;

export const isHexColor = (text: string) => /^#[0-9a-f]{6}$/i.test(text);

/** What the hex field shows for typed text: a leading "#" added, upper case. */
export function hexFieldText(typed: string): string {
  const text = typed.trim().toUpperCase();
  return text === "" || text.startsWith("#") ? text : `#${text}`;
}
