import { vi } from "vitest";

// Test helpers for the page states that decide whether motion runs.
export function setPageHidden(hidden: boolean): void {
  Object.defineProperty(document, "hidden", {
    configurable: true,
    get: () => hidden,
  });
}

export function setDesignAttribute(design: "classic" | "v2-light"): void {
  document.documentElement.setAttribute("data-design", design);
}

// jsdom lays nothing out; give every element a real-looking box so ghosts can be taken.
export function fakeLayout(): () => void {
  const original = Element.prototype.getBoundingClientRect;
  Element.prototype.getBoundingClientRect = function () {
    return DOMRect.fromRect({ x: 10, y: 20, width: 100, height: 30 });
  };
  return () => {
    Element.prototype.getBoundingClientRect = original;
  };
}

// The state every motion-dependent test starts from: fake clock, classic design, page shown.
export function startCalm(): void {
  vi.useFakeTimers();
  setDesignAttribute("classic");
  setPageHidden(false);
}

// jsdom's window is 1024 × 768 and never changes on its own.
export function setViewport(width: number, height: number): void {
  Object.defineProperty(window, "innerWidth", {
    configurable: true,
    value: width,
  });
  Object.defineProperty(window, "innerHeight", {
    configurable: true,
    value: height,
  });
}

export function rect(
  left: number,
  top: number,
  width: number,
  height: number,
): DOMRect {
  return DOMRect.fromRect({ x: left, y: top, width, height });
}
