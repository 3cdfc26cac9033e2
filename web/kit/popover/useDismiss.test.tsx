import { cleanup, fireEvent, render } from "@testing-library/react";
import { useRef } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useDismiss, type DismissReason } from "./useDismiss";

afterEach(cleanup);

function Popup({
  open = true,
  nested = false,
  onDismiss,
}: {
  open?: boolean;
  nested?: boolean;
  onDismiss: (reason: DismissReason) => void;
}) {
  const box = useRef<HTMLDivElement>(null);
  const trigger = useRef<HTMLButtonElement>(null);
  useDismiss(open, [box, trigger], onDismiss, nested);
  return (
    <div>
      <button ref={trigger}>открыть</button>
      <div ref={box} data-testid="box">
        <div data-testid="inner-scroll">внутри</div>
        <button aria-expanded={nested} data-testid="entry">
          подменю
        </button>
      </div>
      <div className="popover" data-testid="child">
        дочернее
      </div>
      <div data-testid="page">страница</div>
    </div>
  );
}

const get = (id: string) => document.querySelector(`[data-testid="${id}"]`)!;

describe("useDismiss", () => {
  it.each([
    [
      "a press on the page",
      () => fireEvent.pointerDown(get("page")),
      "outside",
    ],
    [
      "a press on another popover",
      () => fireEvent.pointerDown(get("child")),
      "outside",
    ],
    [
      "Escape",
      () => fireEvent.keyDown(document.body, { key: "Escape" }),
      "escape",
    ],
    ["a scroll of the page", () => fireEvent.scroll(get("page")), "scroll"],
    ["a window resize", () => fireEvent(window, new Event("resize")), "resize"],
    [
      "the window losing the focus",
      () => fireEvent(window, new Event("blur")),
      "resize",
    ],
  ] as const)("%s dismisses with %s", (_, act, reason) => {
    const onDismiss = vi.fn();
    render(<Popup onDismiss={onDismiss} />);
    act();
    expect(onDismiss).toHaveBeenCalledExactlyOnceWith(reason);
  });

  it.each([
    ["a press inside", () => fireEvent.pointerDown(get("inner-scroll"))],
    [
      "a press on the trigger",
      () => fireEvent.pointerDown(document.querySelector("button")!),
    ],
    ["a scroll inside", () => fireEvent.scroll(get("inner-scroll"))],
    ["another key", () => fireEvent.keyDown(document.body, { key: "a" })],
  ])("%s keeps it open", (_, act) => {
    const onDismiss = vi.fn();
    render(<Popup onDismiss={onDismiss} />);
    act();
    expect(onDismiss).not.toHaveBeenCalled();
  });

  it("while nested, leaves presses in child popovers and Escape to the open child", () => {
    const onDismiss = vi.fn();
    render(<Popup nested onDismiss={onDismiss} />);
    fireEvent.pointerDown(get("child"));
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onDismiss).not.toHaveBeenCalled();
    fireEvent.pointerDown(get("page"));
    expect(onDismiss).toHaveBeenCalledWith("outside");
  });

  it("stops Escape from reaching outer handlers such as a dialog", () => {
    const outer = vi.fn();
    window.addEventListener("keydown", outer);
    render(<Popup onDismiss={() => {}} />);
    fireEvent.keyDown(document.body, { key: "Escape" });
    window.removeEventListener("keydown", outer);
    expect(outer).not.toHaveBeenCalled();
  });

  it("listens only while open", () => {
    const onDismiss = vi.fn();
    const { rerender } = render(<Popup onDismiss={onDismiss} />);
    rerender(<Popup open={false} onDismiss={onDismiss} />);
    fireEvent.pointerDown(get("page"));
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onDismiss).not.toHaveBeenCalled();
  });
});
