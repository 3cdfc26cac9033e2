// The Russian ЙЦУКЕН keys over the US ones, position by position.
export const LAYOUT_LATIN = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
export const LAYOUT_CYRILLIC = "йцукенгшщзхъфывапролджэячсмитьбюё";

/** The text as it would read typed in the other keyboard layout. */
export function convertLayout(text: string): string {
  let converted = "";
  for (const unit of text) {
    const lower = unit.toLowerCase();
    const latin = LAYOUT_LATIN.indexOf(lower);
    const cyrillic = LAYOUT_CYRILLIC.indexOf(lower);
    converted +=
      latin >= 0
        ? LAYOUT_CYRILLIC[latin]
        : cyrillic >= 0
          ? LAYOUT_LATIN[cyrillic]
          : unit;
  }
  return converted;
}
