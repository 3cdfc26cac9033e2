// Children on their way out are ghosts or leaving copies: they neither count nor move.
export function flipChildren(root: Element): HTMLElement[] {
  const children: HTMLElement[] = [];
  for (const child of root.children) {
    if (child instanceof HTMLElement && !child.classList.contains("is-leaving"))
      children.push(child);
  }
  return children;
}

export interface Point {
  x: number;
  y: number;
}

// Measured on screen, so an element caught mid-glide starts its next one from where it is seen.
export function placeIn(root: Element, child: Element): DOMRect {
  const outer = root.getBoundingClientRect();
  const box = child.getBoundingClientRect();
  return DOMRect.fromRect({
    x: box.left - outer.left,
    y: box.top - outer.top,
    width: box.width,
    height: box.height,
  });
}
