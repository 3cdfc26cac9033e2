/** How many elements the search looks at: the one under the pointer and 5 ancestors. */
export const TIP_DEPTH = 6;

export interface FoundTip {
  anchor: Element;
  text: string;
}

function hasLineClamp(style: CSSStyleDeclaration): boolean {
  const clamp =
    style.getPropertyValue("-webkit-line-clamp") ||
    style.getPropertyValue("line-clamp");
  return clamp !== "" && clamp !== "none";
}

// Cut text stays readable: an ellipsis or a line clamp that hides part of a name
// offers the whole of it as the tip.
function isCut(element: Element): boolean {
  const style = getComputedStyle(element);
  if (
    element.scrollWidth > element.clientWidth + 1 &&
    style.textOverflow === "ellipsis"
  )
    return true;
  return element.scrollHeight > element.clientHeight + 1 && hasLineClamp(style);
}

function visibleText(element: Element): string {
  const text =
    element instanceof HTMLElement && typeof element.innerText === "string"
      ? element.innerText
      : (element.textContent ?? "");
  return text.replace(/\s+/g, " ").trim();
}

export function findTip(start: Element | null): FoundTip | null {
  // Something that explains itself another way (a badge with its card) opts out whole.
  if (!start || start.closest("[data-tip-off]")) return null;
  let element: Element | null = start;
  for (let i = 0; i < TIP_DEPTH && element; i++) {
    const tip = element.getAttribute("data-tip");
    if (tip) return { anchor: element, text: tip };
    if (isCut(element)) {
      const text = visibleText(element);
      if (text) return { anchor: element, text };
    }
    element = element.parentElement;
  }
  return null;
}
