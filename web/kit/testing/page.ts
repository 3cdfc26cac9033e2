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

const SOME_BOX = () =>
  DOMRect.fromRect({ x: 10, y: 20, width: 100, height: 30 });

// jsdom lays nothing out; give every element a real-looking box so ghosts can be taken,
// or the box `boxOf` tells for tests that move things around.
export function fakeLayout(
  boxOf: (element: Element) => DOMRect = SOME_BOX,
): () => void {
  const original = Element.prototype.getBoundingClientRect;
  Element.prototype.getBoundingClientRect = function (this: Element) {
    return boxOf(this);
  };
  return () => {
    Element.prototype.getBoundingClientRect = original;
  };
}

export function setReducedMotion(reduced: boolean): void {
  vi.stubGlobal("matchMedia", (query: string) => ({
    matches: reduced && query.includes("prefers-reduced-motion"),
    media: query,
    addEventListener: () => {},
    removeEventListener: () => {},
  }));
}

export interface PlayedAnimation {
  element: Element;
  keyframes: Keyframe[];
  options: KeyframeAnimationOptions;
}

// jsdom has no Web Animations; record what would have played.
export function recordAnimations(): {
  played: PlayedAnimation[];
  restore: () => void;
} {
  const played: PlayedAnimation[] = [];
  const original = Element.prototype.animate;
  Element.prototype.animate = function (
    this: Element,
    keyframes: Keyframe[] | PropertyIndexedKeyframes | null,
    options?: number | KeyframeAnimationOptions,
  ) {
    played.push({
      element: this,
      keyframes: keyframes as Keyframe[],
      options: options as KeyframeAnimationOptions,
    });
    return { cancel: () => {} } as Animation;
  };
  return {
    played,
    restore: () => {
      Element.prototype.animate = original;
    },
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
