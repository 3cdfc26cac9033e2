import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setDesignAttribute, startCalm } from "../testing/page";
import { findTip } from "./findTip";
import { TooltipLayer } from "./TooltipLayer";

beforeEach(startCalm);
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function Toolbar() {
  return (
    <div>
      <TooltipLayer />
      <button data-tip="Микрофон">
        <svg data-testid="mic-icon" />
      </button>
      <button data-tip="Наушники">н</button>
      <button>без подсказки</button>
      <div data-tip-off>
        <span data-tip="Скрытая">бейдж</span>
      </div>
    </div>
  );
}

const over = (el: Element, pointerType = "mouse") =>
  fireEvent.pointerOver(el, { pointerType });
const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const tip = () => screen.queryByRole("tooltip");
const button = (name: string) => screen.getByText(name).closest("button")!;

describe("TooltipLayer", () => {
  it.each([
    ["classic", 450],
    ["v2-light", 700],
  ] as const)("under %s waits %i ms before the first tip", (design, delay) => {
    setDesignAttribute(design);
    render(<Toolbar />);
    over(screen.getByTestId("mic-icon"));
    wait(delay - 1);
    expect(tip()).toBeNull();
    wait(1);
    expect(tip()).toHaveTextContent("Микрофон");
    expect(tip()).toHaveClass("tooltip");
    expect(tip()!.parentElement).toBe(document.body);
  });

  it("shows the neighbour at once within 600 ms of the last tip closing, and waits again after a pause", () => {
    render(<Toolbar />);
    over(screen.getByTestId("mic-icon"));
    wait(450);
    over(screen.getByText("н"));
    expect(tip()).toHaveTextContent("Наушники");
    over(screen.getByText("без подсказки"));
    expect(tip()).toBeNull();
    wait(599);
    over(screen.getByTestId("mic-icon"));
    expect(tip()).toHaveTextContent("Микрофон");
    fireEvent.pointerDown(document.body);
    wait(1000);
    over(screen.getByText("н"));
    expect(tip()).toBeNull();
    wait(450);
    expect(tip()).toHaveTextContent("Наушники");
  });

  it("cancels a pending tip when the pointer moves to an element without one", () => {
    render(<Toolbar />);
    over(screen.getByTestId("mic-icon"));
    wait(300);
    over(screen.getByText("без подсказки"));
    wait(1000);
    expect(tip()).toBeNull();
  });

  it("keeps the pending tip while the pointer moves inside its anchor", () => {
    render(<Toolbar />);
    over(button("н"));
    wait(300);
    over(screen.getByText("н"));
    wait(150);
    expect(tip()).toHaveTextContent("Наушники");
  });

  it("ignores touch pointers and opted-out subtrees", () => {
    render(<Toolbar />);
    over(screen.getByTestId("mic-icon"), "touch");
    over(screen.getByText("бейдж"));
    wait(1000);
    expect(tip()).toBeNull();
  });

  it("does not show a tip whose anchor left the document meanwhile", () => {
    render(<Toolbar />);
    over(screen.getByTestId("mic-icon"));
    screen.getByTestId("mic-icon").closest("button")!.remove();
    wait(1000);
    expect(tip()).toBeNull();
  });

  it.each([
    ["a press", () => fireEvent.pointerDown(document.body)],
    ["a key", () => fireEvent.keyDown(document.body, { key: "a" })],
    ["a scroll", () => fireEvent.scroll(document)],
    ["the wheel", () => fireEvent.wheel(document.body)],
    ["the window losing the focus", () => fireEvent(window, new Event("blur"))],
    [
      "the pointer leaving the window",
      () => fireEvent.pointerOut(document.body, { relatedTarget: null }),
    ],
  ])("%s closes the tip and cancels a pending one", (_, close) => {
    render(<Toolbar />);
    over(screen.getByTestId("mic-icon"));
    wait(450);
    expect(tip()).not.toBeNull();
    close();
    expect(tip()).toBeNull();
    wait(700);
    over(screen.getByText("н"));
    close();
    wait(1000);
    expect(tip()).toBeNull();
  });

  it("shows the tip of a keyboard-focused element at once", () => {
    render(<Toolbar />);
    const target = button("н");
    const matches = vi
      .spyOn(Element.prototype, "matches")
      .mockImplementation(function (this: Element, selector: string) {
        return selector === ":focus-visible" && this === target;
      });
    act(() => target.focus());
    matches.mockRestore();
    expect(tip()).toHaveTextContent("Наушники");
  });
});

describe("findTip", () => {
  function cut(
    el: HTMLElement,
    style: Record<string, string>,
    overflow: "x" | "y",
  ) {
    Object.assign(el.style, style);
    const [scroll, client] =
      overflow === "x"
        ? ["scrollWidth", "clientWidth"]
        : ["scrollHeight", "clientHeight"];
    Object.defineProperty(el, scroll, { value: 200 });
    Object.defineProperty(el, client, { value: 100 });
  }

  it.each([
    [
      "an ellipsis",
      { textOverflow: "ellipsis" },
      "x",
      "Очень   длинное\n имя канала",
    ],
    ["a line clamp", { webkitLineClamp: "2" }, "y", "Очень длинное имя канала"],
  ] as const)(
    "offers the whole text cut by %s, white space collapsed",
    (_, style, axis, text) => {
      document.body.innerHTML = `<div><span>${text}</span></div>`;
      const span = document.querySelector("span")!;
      cut(span, style, axis);
      expect(findTip(span)).toEqual({
        anchor: span,
        text: "Очень длинное имя канала",
      });
    },
  );

  it("ignores overflow without an ellipsis and cut text inside an opted-out container", () => {
    document.body.innerHTML =
      "<div data-tip-off><b>длинное имя</b></div><i>длинное имя</i>";
    const [b, i] = [document.querySelector("b")!, document.querySelector("i")!];
    cut(b, { textOverflow: "ellipsis" }, "x");
    cut(i, {}, "x");
    expect(findTip(b)).toBeNull();
    expect(findTip(i)).toBeNull();
  });

  it("looks at most 5 ancestors up and skips an empty data-tip", () => {
    document.body.innerHTML =
      '<div data-tip="далеко"><b><b><b><span data-tip=""><em>x</em></span></b></b></b></div>';
    const em = document.querySelector("em")!;
    expect(findTip(em)?.text).toBe("далеко");
    document.body.innerHTML =
      '<div data-tip="далеко"><b><b><b><b><b><em>x</em></b></b></b></b></b></div>';
    expect(findTip(document.querySelector("em"))).toBeNull();
  });
});
