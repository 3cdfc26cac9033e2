import { act, cleanup, render } from "@testing-library/react";
import { useRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  fakeLayout,
  recordAnimations,
  rect,
  setDesignAttribute,
  setReducedMotion,
  startCalm,
  type PlayedAnimation,
} from "../testing/page";
import { MainView } from "./MainView";
import { useFlipGrid } from "./useFlipGrid";
import { useFlipList } from "./useFlipList";

type Cell = readonly [id: string, x: number, y: number];

// Children carry their place as data-box="x,y"; the container sits at the origin.
const boxOf = (element: Element) => {
  const [x, y] = ((element as HTMLElement).dataset?.box ?? "0,0")
    .split(",")
    .map(Number);
  return rect(x, y, 10, 10);
};

let played: PlayedAnimation[];
let undo: (() => void)[];
let resizeObservers: ResizeObserverCallback[];

beforeEach(() => {
  startCalm();
  setDesignAttribute("v2-light");
  setReducedMotion(false);
  const animations = recordAnimations();
  played = animations.played;
  resizeObservers = [];
  vi.stubGlobal(
    "ResizeObserver",
    class {
      constructor(callback: ResizeObserverCallback) {
        resizeObservers.push(callback);
      }
      observe() {}
      disconnect() {}
    },
  );
  undo = [fakeLayout(boxOf), animations.restore];
});

afterEach(() => {
  cleanup();
  undo.forEach((restore) => restore());
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

// What each played animation did, by the child's text.
function kinds(): Record<string, string> {
  const seen: Record<string, string> = {};
  for (const { element, keyframes, options } of played) {
    const first = keyframes[0];
    const kind =
      options.delay === 60 && options.fill === "backwards"
        ? `arrive ${first.transform} ${first.opacity}`
        : first.transform === undefined
          ? `fade ${first.opacity}`
          : `slide ${first.transform}`;
    seen[element.textContent ?? ""] = kind;
  }
  return seen;
}

describe("useFlipGrid", () => {
  function Grid({
    cells,
    changeKey,
  }: {
    cells: readonly Cell[];
    changeKey?: string;
  }) {
    const ref = useRef<HTMLDivElement>(null);
    useFlipGrid(ref, changeKey);
    return (
      <div ref={ref}>
        {cells.map(([id, x, y]) => (
          <i key={id} data-box={`${x},${y}`}>
            {id}
          </i>
        ))}
      </div>
    );
  }

  const many = (n: number, y: number): Cell[] =>
    Array.from({ length: n }, (_, i) => [`c${i}`, i * 20, y] as const);

  it.each([
    [
      "a new child arrives from .92 after 60 ms, the others stay",
      [["a", 0, 0]],
      [
        ["a", 0, 0],
        ["b", 20, 0],
      ],
      false,
      { b: "arrive scale(0.92) 0" },
    ],
    [
      "a move under 1px does nothing",
      [["a", 0, 0]],
      [["a", 0.6, 0.6]],
      false,
      {},
    ],
    [
      "a change of row and column fades in place",
      [["a", 0, 0]],
      [["a", 40, 20]],
      false,
      { a: "fade 0" },
    ],
    [
      "a move along one axis slides from the old place",
      [["a", 0, 0]],
      [["a", 40, 0]],
      false,
      { a: "slide translate(-40px, 0px)" },
    ],
    ["13 children change at once", many(13, 0), many(13, 20), false, {}],
    [
      "12 children still glide",
      many(12, 0).slice(0, 1),
      many(12, 0).map(([id, x]) => [id, x, id === "c0" ? 20 : 0] as const),
      false,
      {
        c0: "slide translate(0px, -20px)",
        ...Object.fromEntries(
          many(12, 0)
            .slice(1)
            .map(([id]) => [id, "arrive scale(0.92) 0"]),
        ),
      },
    ],
    [
      "reduced motion moves nothing",
      [["a", 0, 0]],
      [
        ["a", 40, 0],
        ["b", 0, 0],
      ],
      true,
      {},
    ],
  ] as const)("%s", (_title, before, after, reduced, expected) => {
    setReducedMotion(reduced);
    const { rerender } = render(<Grid cells={before} />);
    expect(played).toHaveLength(0);
    rerender(<Grid cells={after} />);
    expect(kinds()).toEqual(expected);
  });

  it("a resize only refreshes the record, so the next render does not animate", () => {
    const { rerender } = render(<Grid cells={[["a", 0, 0]]} />);
    const grid = document.querySelector("i")!;
    grid.dataset.box = "40,0";
    act(() =>
      resizeObservers.forEach((seen) => seen([], {} as ResizeObserver)),
    );
    rerender(<Grid cells={[["a", 40, 0]]} />);
    expect(played).toHaveLength(0);
  });

  it("with a change key, renders that keep it measure nothing; the next key glides from the places it last measured", () => {
    const measured = vi.spyOn(Element.prototype, "getBoundingClientRect");
    const { rerender } = render(<Grid cells={[["a", 0, 0]]} changeKey="1" />);
    const first = measured.mock.calls.length;
    expect(first).toBeGreaterThan(0);
    // Places read now would say the tile moved; with the key unchanged nobody asks.
    rerender(<Grid cells={[["a", 40, 0]]} changeKey="1" />);
    rerender(<Grid cells={[["a", 40, 0]]} changeKey="1" />);
    expect(measured.mock.calls.length).toBe(first);
    expect(played).toHaveLength(0);
    rerender(
      <Grid
        cells={[
          ["a", 40, 0],
          ["b", 0, 0],
        ]}
        changeKey="2"
      />,
    );
    expect(kinds()).toEqual({
      a: "slide translate(-40px, 0px)",
      b: "arrive scale(0.92) 0",
    });
    measured.mockRestore();
  });

  it("does nothing in the classic design", () => {
    setDesignAttribute("classic");
    const { rerender } = render(<Grid cells={[["a", 0, 0]]} />);
    rerender(<Grid cells={[["a", 40, 0]]} />);
    expect(played).toHaveLength(0);
  });
});

describe("useFlipList", () => {
  function List({
    rows,
    leaving = [],
  }: {
    rows: readonly Cell[];
    leaving?: readonly Cell[];
  }) {
    const ref = useRef<HTMLUListElement>(null);
    useFlipList(ref, rows.map(([id]) => id).join(","));
    return (
      <ul ref={ref}>
        {[...rows, ...leaving].map(([id, x, y]) => (
          <li
            key={id}
            data-flip-key={id}
            data-box={`${x},${y}`}
            className={leaving.some(([l]) => l === id) ? "is-leaving" : ""}
          >
            {id}
          </li>
        ))}
      </ul>
    );
  }

  it.each([
    [
      "full motion slides the moved rows",
      false,
      { a: "slide translateY(-20px)" },
    ],
    ["reduced motion slides nothing", true, {}],
  ] as const)("%s", (_title, reduced, expected) => {
    setReducedMotion(reduced);
    const { rerender } = render(
      <List
        rows={[
          ["a", 0, 0],
          ["b", 0, 20],
        ]}
      />,
    );
    rerender(
      <List
        rows={[
          ["b", 0, 0],
          ["a", 0, 20],
        ]}
      />,
    );
    expect(kinds()).toEqual({
      ...expected,
      ...(reduced ? {} : { b: "slide translateY(20px)" }),
    });
  });

  it("leaves children on their way out alone", () => {
    const { rerender } = render(
      <List
        rows={[
          ["a", 0, 0],
          ["b", 0, 20],
        ]}
      />,
    );
    rerender(<List rows={[["b", 0, 0]]} leaving={[["a", 0, 40]]} />);
    expect(kinds()).toEqual({ b: "slide translateY(20px)" });
  });
});

describe("MainView", () => {
  const host = () => document.querySelector("[data-testid=host]")!;
  const ghosts = () => host().querySelectorAll(".main-view.is-leaving");

  function Host({ viewKey, text }: { viewKey: string; text: string }) {
    return (
      <div data-testid="host">
        <MainView viewKey={viewKey}>
          <h2>{text}</h2>
        </MainView>
      </div>
    );
  }

  it.each([
    ["v2-light", "the same key", 0, false, "text"],
    ["v2-light", "a new key", 1, true, "voice"],
    ["classic", "a new key", 0, false, "voice"],
  ] as const)(
    "under %s %s leaves %i ghosts (entering: %s)",
    (design, _what, count, entering, nextKey) => {
      setDesignAttribute(design);
      const { rerender } = render(<Host viewKey="text" text="Чат" />);
      rerender(<Host viewKey={nextKey} text="Комната" />);
      expect(ghosts()).toHaveLength(count);
      if (count) {
        const ghost = ghosts()[0];
        expect(ghost).toHaveTextContent("Чат");
        expect(ghost).toHaveAttribute("inert");
        expect(ghost).toHaveAttribute("aria-hidden", "true");
      }
      const live = host().querySelector(".main-view:not(.is-leaving)")!;
      expect(live).toHaveTextContent("Комната");
      expect(live.classList.contains("is-entering")).toBe(entering);
      act(() => void vi.advanceTimersByTime(160));
      expect(ghosts()).toHaveLength(0);
    },
  );

  it("drops the entering mark when its own animation ends", () => {
    setDesignAttribute("v2-light");
    const { rerender } = render(<Host viewKey="text" text="Чат" />);
    rerender(<Host viewKey="voice" text="Комната" />);
    const live = host().querySelector(".main-view.is-entering")!;
    const inner = live.querySelector("h2")!;
    act(
      () =>
        void inner.dispatchEvent(new Event("animationend", { bubbles: true })),
    );
    expect(live).toHaveClass("is-entering");
    act(
      () =>
        void live.dispatchEvent(new Event("animationend", { bubbles: true })),
    );
    expect(live).not.toHaveClass("is-entering");
  });
});
