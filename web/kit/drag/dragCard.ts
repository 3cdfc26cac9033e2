import { cleanCopy } from "../motion/cleanCopy";

const CARD_DROPS = ["id", "role", "tabindex"] as const;
const SOURCE_MARKS = ["is-selected", "is-drag-source", "is-speaking"] as const;

/** The copy of the source that follows the pointer, with a bubble when it carries several. */
export function buildDragCard(
  source: HTMLElement,
  box: DOMRect,
  count: number | undefined,
): HTMLElement {
  const face = cleanCopy(source, CARD_DROPS);
  face.classList.remove(...SOURCE_MARKS);
  face.classList.add("drag-card-face");
  Object.assign(face.style, {
    width: `${box.width}px`,
    height: `${box.height}px`,
    margin: "0",
  });

  const card = document.createElement("div");
  card.className = "drag-card";
  card.setAttribute("aria-hidden", "true");
  Object.assign(card.style, {
    left: `${box.left}px`,
    top: `${box.top}px`,
  });
  card.append(face);
  if (count !== undefined && count > 1) {
    const bubble = document.createElement("span");
    bubble.className = "drag-count";
    bubble.textContent = String(count);
    card.append(bubble);
  }
  document.body.append(card);
  return card;
}
