const MAX_LINES = 8;
const FALLBACK_LINE_PX = 20;

const px = (value: string) => parseFloat(value) || 0;

/** Grows the text area with its content up to eight lines; beyond that it scrolls. */
export function fitTextArea(area: HTMLTextAreaElement): void {
  const style = getComputedStyle(area);
  const line = px(style.lineHeight) || FALLBACK_LINE_PX;
  const frame =
    px(style.paddingTop) +
    px(style.paddingBottom) +
    px(style.borderTopWidth) +
    px(style.borderBottomWidth);
  const borders = px(style.borderTopWidth) + px(style.borderBottomWidth);
  area.style.height = "auto";
  const wanted = area.scrollHeight + borders;
  area.style.height = `${Math.min(wanted, line * MAX_LINES + frame)}px`;
}
