import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  fakeLayout,
  rect,
  setDesignAttribute,
  setReducedMotion,
  startCalm,
} from "../testing/page";
import { autoScroll } from "./autoScroll";
import { dragSourceProps } from "./dragSource";
import type { DragSpec } from "./dragTypes";
import { dropTargetProps } from "./dropTarget";
import { activeDrag, startDrag } from "./startDrag";

// The page: a source row at x < 100, a target of the "people" scope at 100–199, a target
// of another scope at 200–299, nothing beyond.
function page() {
  document.body.innerHTML = `
    <div id="row" class="person is-selected is-speaking" role="option" tabindex="0">
      Анна <input type="radio" name="pick" value="a" checked>
      <svg id="mark"></svg>
    </div>
    <ul id="channel"><li id="inside">Вечерний рейд</li></ul>
    <ul id="roles"></ul>
    <button id="press" type="button">Кнопка</button>`;
  const at = (id: string) => document.getElementById(id)!;
  for (const [k, v] of Object.entries(dropTargetProps("people", "ch-1")))
    at("channel").setAttribute(k, v);
  for (const [k, v] of Object.entries(dropTargetProps("roles", "r-1")))
    at("roles").setAttribute(k, v);
  Object.defineProperty(document, "elementFromPoint", {
    configurable: true,
    value: (x: number) =>
      x < 100
        ? at("row")
        : x < 200
          ? at("inside")
          : x < 300
            ? at("roles")
            : x < 400
              ? at("press")
              : document.body,
  });
  return { row: at("row"), press: at("press") };
}

const OVER_CHANNEL = 150;
const OVER_OTHER_SCOPE = 250;
const OVER_BUTTON = 350;
const NOWHERE = 500;

function pointer(type: string, x: number, init: PointerEventInit = {}) {
  return new PointerEvent(type, {
    pointerId: 1,
    pointerType: "mouse",
    button: 0,
    clientX: x,
    clientY: 10,
    bubbles: true,
    ...init,
  });
}

function spec(overrides: Partial<DragSpec> = {}) {
  return {
    scope: "people",
    onDrop: vi.fn(),
    onStart: vi.fn(),
    onEnd: vi.fn(),
    onOver: vi.fn(),
    onRefused: vi.fn(),
    ...overrides,
  };
}

const frame = () => act(() => void vi.advanceTimersByTime(16));
const card = () => document.querySelector<HTMLElement>(".drag-card");

// A press at x=10 that moves to `x` and, when `release` is given, lets go there.
function dragTo(row: HTMLElement, s: DragSpec, x: number) {
  startDrag(pointer("pointerdown", 10), row, s);
  window.dispatchEvent(pointer("pointermove", x));
  frame();
}
const release = (x: number) => window.dispatchEvent(pointer("pointerup", x));

// A drag that ended left nothing behind: no listeners, no card, no cursor.
function expectEnded() {
  expect(activeDrag).toBeNull();
  expect(document.body).not.toHaveClass("is-dragging");
  act(() => void vi.advanceTimersByTime(160));
  expect(card()).toBeNull();
}

let restoreLayout: () => void;

beforeEach(() => {
  startCalm();
  setReducedMotion(false);
  restoreLayout = fakeLayout(() => rect(10, 20, 80, 30));
});

afterEach(() => {
  activeDrag?.cancel();
  vi.runOnlyPendingTimers();
  cleanup();
  restoreLayout();
  vi.unstubAllGlobals();
  vi.useRealTimers();
  document.body.innerHTML = "";
});

describe("drag engine", () => {
  it("a press that moves 3px is a click: no card, no start, no end, and the click goes through", () => {
    const { row, press } = page();
    const s = spec();
    const clicked = vi.fn();
    press.addEventListener("click", clicked);
    startDrag(pointer("pointerdown", 10), row, s);
    window.dispatchEvent(pointer("pointermove", 13));
    frame();
    release(13);
    press.click();
    expect(card()).toBeNull();
    expect(s.onStart).not.toHaveBeenCalled();
    expect(s.onEnd).not.toHaveBeenCalled();
    expect(clicked).toHaveBeenCalledOnce();
    expect(activeDrag).toBeNull();
  });

  it("builds a clean card with the count bubble once the pointer moved 4px", () => {
    const { row } = page();
    const s = spec({ count: 3 });
    dragTo(row, s, 14);
    expect(s.onStart).toHaveBeenCalledOnce();
    expect(document.body).toHaveClass("is-dragging");
    const built = card()!;
    expect(built).toHaveAttribute("aria-hidden", "true");
    expect(built.style.left).toBe("10px");
    expect(built.style.transform).toBe("translate(4px, 0px)");
    const face = built.querySelector(".drag-card-face")!;
    expect(face).toHaveClass("person");
    expect(face).not.toHaveClass("is-selected", "is-speaking");
    for (const name of ["id", "role", "tabindex"])
      expect(face).not.toHaveAttribute(name);
    expect(face.querySelector("svg")).toHaveAttribute("id", "mark");
    const radio = face.querySelector("input")!;
    expect(radio).not.toHaveAttribute("name");
    expect(radio).not.toHaveAttribute("checked");
    expect((row.querySelector("input") as HTMLInputElement).checked).toBe(true);
    expect(built.querySelector(".drag-count")).toHaveTextContent("3");
  });

  it("shows no count bubble for a single item", () => {
    const { row } = page();
    dragTo(row, spec({ count: 1 }), 40);
    expect(card()!.querySelector(".drag-count")).toBeNull();
  });

  it("tells the target under the pointer only when it changes, by its own scope", () => {
    const { row } = page();
    const s = spec();
    dragTo(row, s, OVER_CHANNEL);
    window.dispatchEvent(pointer("pointermove", OVER_CHANNEL + 5));
    frame();
    window.dispatchEvent(pointer("pointermove", OVER_OTHER_SCOPE));
    frame();
    expect(vi.mocked(s.onOver).mock.calls).toEqual([
      ["ch-1", { x: OVER_CHANNEL, y: 10 }],
      [null, { x: OVER_OTHER_SCOPE, y: 10 }],
    ]);
  });

  it("does the card, hit test and scrolling once a frame however many moves come", () => {
    const { row } = page();
    const hits = vi.spyOn(document, "elementFromPoint");
    dragTo(row, spec(), 40);
    hits.mockClear();
    for (let x = 41; x <= 60; x += 1)
      window.dispatchEvent(pointer("pointermove", x));
    expect(hits).not.toHaveBeenCalled();
    frame();
    expect(hits).toHaveBeenCalledOnce();
    expect(card()!.style.transform).toBe("translate(50px, 0px)");
  });

  it("compares scopes as text, so a scope that reads like a selector matches only itself", () => {
    const { row } = page();
    const odd = 'people"], *, [x="';
    document.getElementById("channel")!.setAttribute("data-drop", odd);
    const s = spec({ scope: odd });
    dragTo(row, s, OVER_CHANNEL);
    release(OVER_CHANNEL);
    expect(s.onDrop).toHaveBeenCalledWith("ch-1");
  });

  it.each([
    [
      "a release outside any target calls only onEnd",
      NOWHERE,
      {},
      { onDrop: 0, onRefused: 0, onEnd: 1 },
      "is-cancelled",
    ],
    [
      "a target of another scope does not count",
      OVER_OTHER_SCOPE,
      {},
      { onDrop: 0, onRefused: 0, onEnd: 1 },
      "is-cancelled",
    ],
    [
      "canDrop false refuses: onRefused, never onDrop",
      OVER_CHANNEL,
      { canDrop: (): boolean => false },
      { onDrop: 0, onRefused: 1, onEnd: 1 },
      "is-cancelled",
    ],
    [
      "onDrop returning false plays the cancel",
      OVER_CHANNEL,
      { onDrop: vi.fn(() => false) },
      { onDrop: 1, onRefused: 0, onEnd: 1 },
      "is-cancelled",
    ],
    [
      "an accepted drop",
      OVER_CHANNEL,
      { canDrop: (): boolean => true },
      { onDrop: 1, onRefused: 0, onEnd: 1 },
      "is-dropped",
    ],
  ] as const)("%s", (_title, x, overrides, calls, ending) => {
    setDesignAttribute("v2-light");
    const { row } = page();
    const s = spec(overrides);
    dragTo(row, s, x);
    release(x);
    expect(s.onDrop).toHaveBeenCalledTimes(calls.onDrop);
    expect(s.onRefused).toHaveBeenCalledTimes(calls.onRefused);
    expect(s.onEnd).toHaveBeenCalledTimes(calls.onEnd);
    if (calls.onRefused) expect(s.onRefused).toHaveBeenCalledWith("ch-1");
    expect(card()).toHaveClass(ending);
    expectEnded();
  });

  it.each([
    ["v2-light", false, 160],
    ["v2-light", true, 0],
    ["classic", false, 0],
  ] as const)(
    "under %s (reduced motion %s) the card stays %i ms for its last animation",
    (design, reduced, ms) => {
      setDesignAttribute(design);
      setReducedMotion(reduced);
      const { row } = page();
      dragTo(row, spec(), OVER_CHANNEL);
      release(OVER_CHANNEL);
      if (ms) {
        act(() => void vi.advanceTimersByTime(ms - 1));
        expect(card()).not.toBeNull();
        act(() => void vi.advanceTimersByTime(1));
      }
      expect(card()).toBeNull();
    },
  );

  it("Escape cancels a running drag and never reaches the page; before the drag it passes", () => {
    const { row } = page();
    const heard = vi.fn();
    window.addEventListener("keydown", heard);
    const s = spec();
    startDrag(pointer("pointerdown", 10), row, s);
    window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }));
    expect(heard).toHaveBeenCalledOnce();
    window.dispatchEvent(pointer("pointermove", 40));
    frame();
    const escape = new KeyboardEvent("keydown", {
      key: "Escape",
      cancelable: true,
    });
    window.dispatchEvent(escape);
    window.removeEventListener("keydown", heard);
    expect(heard).toHaveBeenCalledOnce();
    expect(escape.defaultPrevented).toBe(true);
    expect(s.onEnd).toHaveBeenCalledOnce();
    expect(s.onDrop).not.toHaveBeenCalled();
    expectEnded();
  });

  it.each([
    [
      "pointer cancel",
      () => window.dispatchEvent(pointer("pointercancel", 40)),
    ],
    [
      "the window losing the focus",
      () => window.dispatchEvent(new Event("blur")),
    ],
  ])("%s cancels the drag", (_title, interrupt) => {
    const { row } = page();
    const s = spec();
    dragTo(row, s, OVER_CHANNEL);
    interrupt();
    release(OVER_CHANNEL);
    expect(s.onDrop).not.toHaveBeenCalled();
    expect(s.onEnd).toHaveBeenCalledOnce();
    expectEnded();
  });

  it("a new drag cancels the one still running", () => {
    setDesignAttribute("v2-light");
    const { row } = page();
    const first = spec();
    dragTo(row, first, 40);
    const second = spec();
    dragTo(row, second, OVER_CHANNEL);
    release(OVER_CHANNEL);
    expect(first.onEnd).toHaveBeenCalledOnce();
    expect(first.onDrop).not.toHaveBeenCalled();
    expect(second.onDrop).toHaveBeenCalledWith("ch-1");
    expect(document.querySelectorAll(".drag-card.is-cancelled")).toHaveLength(
      1,
    );
  });

  it("swallows the click that follows a finished drag, and only that one", () => {
    const { row, press } = page();
    const clicked = vi.fn();
    press.addEventListener("click", clicked);
    dragTo(row, spec(), OVER_BUTTON);
    release(OVER_BUTTON);
    press.click();
    expect(clicked).not.toHaveBeenCalled();
    press.click();
    expect(clicked).toHaveBeenCalledOnce();
  });

  it("stops swallowing when no click follows within the task", () => {
    const { row, press } = page();
    const clicked = vi.fn();
    press.addEventListener("click", clicked);
    dragTo(row, spec(), NOWHERE);
    release(NOWHERE);
    act(() => void vi.advanceTimersByTime(0));
    press.click();
    expect(clicked).toHaveBeenCalledOnce();
  });

  it("prevents text selection only while the drag runs", () => {
    const { row } = page();
    startDrag(pointer("pointerdown", 10), row, spec());
    const early = new Event("selectstart", { cancelable: true });
    document.dispatchEvent(early);
    window.dispatchEvent(pointer("pointermove", 40));
    const late = new Event("selectstart", { cancelable: true });
    document.dispatchEvent(late);
    expect([early.defaultPrevented, late.defaultPrevented]).toEqual([
      false,
      true,
    ]);
  });

  it.each(["onStart", "onOver", "canDrop", "onDrop", "onEnd"] as const)(
    "a throwing %s still ends the drag cleanly",
    (name) => {
      const { row } = page();
      const errors: unknown[] = [];
      const onError = (event: ErrorEvent) => {
        errors.push(event.error);
        event.preventDefault();
      };
      window.addEventListener("error", onError);
      // Listeners report what they throw; a frame callback throws out of the fake clock.
      const attempt = (step: () => void) => {
        try {
          step();
        } catch (error) {
          errors.push(error);
        }
      };
      const s = spec({
        [name]: () => {
          throw new Error(`${name} сломался`);
        },
      });
      attempt(() => dragTo(row, s, OVER_CHANNEL));
      attempt(() => release(OVER_CHANNEL));
      window.removeEventListener("error", onError);
      expect(errors).toEqual([new Error(`${name} сломался`)]);
      expectEnded();
      window.dispatchEvent(pointer("pointermove", 40));
      frame();
      expect(card()).toBeNull();
    },
  );
});

describe("dragSourceProps", () => {
  function Row({ getSpec }: { getSpec: () => DragSpec | null }) {
    return (
      <div className="person" {...dragSourceProps(getSpec)}>
        Анна <input aria-label="Заметка" />
        <span data-no-drag>меню</span>
        <b>ник</b>
      </div>
    );
  }

  it.each([
    ["the primary mouse button on the row", "b", {}, true],
    ["a pen", "b", { pointerType: "pen" }, true],
    ["touch", "b", { pointerType: "touch" }, false],
    ["the secondary button", "b", { button: 2 }, false],
    ["a press in an input", "input", {}, false],
    ["a press in a part marked not to drag", "[data-no-drag]", {}, false],
  ] as const)("%s prepares a drag: %s", (_title, where, init, drags) => {
    const getSpec = vi.fn(() => spec());
    const { container } = render(<Row getSpec={getSpec} />);
    expect(container.firstElementChild).toHaveAttribute("data-drag", "");
    fireEvent(
      container.querySelector(where)!,
      pointer("pointerdown", 10, init),
    );
    expect(activeDrag !== null).toBe(drags);
    expect(getSpec).toHaveBeenCalledTimes(drags ? 1 : 0);
  });

  it("a source that gives no spec does not drag", () => {
    const { container } = render(<Row getSpec={() => null} />);
    fireEvent(container.querySelector("b")!, pointer("pointerdown", 10));
    expect(activeDrag).toBeNull();
  });
});

describe("autoScroll", () => {
  function list(scrollTop: number) {
    const ul = document.createElement("ul");
    ul.style.overflowY = "auto";
    Object.defineProperty(ul, "scrollHeight", { value: 1000 });
    Object.defineProperty(ul, "clientHeight", { value: 200 });
    ul.getBoundingClientRect = () => rect(0, 100, 100, 200);
    ul.scrollTop = scrollTop;
    const li = document.createElement("li");
    ul.append(li);
    document.body.append(ul);
    return { ul, li };
  }

  it.each([
    ["near the bottom edge scrolls down", 50, 290, 62, true],
    ["near the top edge scrolls up", 50, 110, 38, true],
    ["in the middle stays", 50, 200, 50, false],
    ["at the top, near the top edge, cannot move", 0, 110, 0, false],
    ["at the end, near the bottom edge, cannot move", 800, 290, 800, false],
  ] as const)("%s", (_title, from, y, to, moved) => {
    const { ul, li } = list(from);
    expect(autoScroll(li, { x: 50, y })).toBe(moved);
    expect(ul.scrollTop).toBe(to);
  });
});
