import { act, cleanup, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { applyDesign } from "../design/designStore";
import {
  fakeLayout,
  setDesignAttribute,
  setPageHidden,
  startCalm,
} from "../testing/page";
import { LeaveGhost } from "./LeaveGhost";
import { makeLeaveGhost, playLeaveGhost, useLeaveGhostRef } from "./leaveGhost";
import { motionEnabled } from "./motion";
import { SegmentPick } from "./SegmentPick";
import { Swap } from "./Swap";
import { ToggleIcon } from "./ToggleIcon";

let restoreLayout: () => void;

beforeEach(() => {
  startCalm();
  restoreLayout = fakeLayout();
});

afterEach(() => {
  cleanup();
  restoreLayout();
  vi.useRealTimers();
  document.body.innerHTML = "";
});

const flushMicrotasks = () => act(async () => {});

describe("motionEnabled", () => {
  it.each([
    ["classic", false, false],
    ["v2-light", false, true],
    ["v2-light", true, false],
  ] as const)("%s with the page hidden %s → %s", (design, hidden, enabled) => {
    setDesignAttribute(design);
    setPageHidden(hidden);
    expect(motionEnabled()).toBe(enabled);
  });
});

describe("leave ghost", () => {
  function liveElement() {
    const parent = document.createElement("div");
    parent.innerHTML =
      '<p id="live" role="note" data-message="7" class="toast is-entering">Ник <svg id="g"></svg></p>';
    document.body.append(parent);
    return { parent, element: parent.firstElementChild as HTMLElement };
  }

  it("shows a neutered copy in place of the removed element for 160 ms", () => {
    const { parent, element } = liveElement();
    const show = makeLeaveGhost(element);
    element.remove();
    show();
    const ghost = parent.firstElementChild as HTMLElement;
    expect(ghost).toHaveTextContent("Ник");
    expect(ghost).toHaveClass("toast", "is-leaving");
    expect(ghost).not.toHaveClass("is-entering");
    expect(ghost).toHaveAttribute("aria-hidden", "true");
    expect(ghost).toHaveAttribute("inert");
    for (const name of ["id", "role", "data-message"])
      expect(ghost).not.toHaveAttribute(name);
    expect(ghost.querySelector("svg")).toHaveAttribute("id", "g");
    expect(ghost.style.position).toBe("fixed");
    expect(ghost.style.pointerEvents).toBe("none");
    vi.advanceTimersByTime(159);
    expect(parent.childElementCount).toBe(1);
    vi.advanceTimersByTime(1);
    expect(parent.childElementCount).toBe(0);
  });

  it("never takes the check from a live radio group", () => {
    const parent = document.createElement("form");
    parent.innerHTML =
      '<label><input type="radio" name="tone" value="a" checked>а</label>' +
      '<label><input type="radio" name="tone" value="b">б</label>';
    document.body.append(parent);
    const [first, second] = parent.querySelectorAll("input");
    const show = makeLeaveGhost(first.parentElement!);
    first.parentElement!.remove();
    second.checked = true;
    show();
    const copy = parent.querySelector(".is-leaving input")!;
    expect(copy).not.toHaveAttribute("name");
    expect(copy).not.toHaveAttribute("checked");
    expect(second.checked).toBe(true);
  });

  it("is never shown when the parent left the document too", () => {
    const { parent, element } = liveElement();
    const show = makeLeaveGhost(element);
    parent.remove();
    show();
    expect(parent.childElementCount).toBe(1);
    expect(parent.querySelector(".is-leaving")).toBeNull();
  });

  it("is not taken of an element without a parent or a box", () => {
    restoreLayout();
    const { parent, element } = liveElement();
    makeLeaveGhost(element)();
    makeLeaveGhost(document.createElement("div"))();
    expect(parent.querySelectorAll(".is-leaving")).toHaveLength(0);
  });

  it.each([
    ["classic", false, false, 0],
    ["v2-light", true, false, 0],
    ["v2-light", false, true, 0],
    ["v2-light", false, false, 1],
  ] as const)(
    "played under %s (hidden %s, kept %s) leaves %i ghosts",
    async (design, hidden, kept, ghosts) => {
      setDesignAttribute(design);
      setPageHidden(hidden);
      const { parent, element } = liveElement();
      playLeaveGhost(element);
      if (!kept) element.remove();
      await flushMicrotasks();
      expect(parent.querySelectorAll(".is-leaving")).toHaveLength(ghosts);
    },
  );

  it("useLeaveGhostRef ghosts the element it held when an element goes while its component stays", async () => {
    setDesignAttribute("v2-light");
    const outer = { current: null as HTMLElement | null };
    function Host() {
      const [shown, setShown] = useState(true);
      const ref = useLeaveGhostRef<HTMLElement>(outer);
      return (
        <div data-testid="host">
          {shown && (
            <b ref={ref} className="strip" onClick={() => setShown(false)}>
              полоса
            </b>
          )}
        </div>
      );
    }
    render(<Host />);
    expect(outer.current).toHaveTextContent("полоса");
    act(() => screen.getByText("полоса").click());
    await flushMicrotasks();
    expect(outer.current).toBeNull();
    expect(
      screen.getByTestId("host").querySelector("b.strip.is-leaving"),
    ).toHaveTextContent("полоса");
  });

  it("LeaveGhost plays when its component unmounts", async () => {
    setDesignAttribute("v2-light");
    function Host() {
      const [shown, setShown] = useState(true);
      return (
        <div data-testid="host">
          {shown && (
            <LeaveGhost
              as="em"
              className="badge"
              onClick={() => setShown(false)}
            >
              3
            </LeaveGhost>
          )}
        </div>
      );
    }
    render(<Host />);
    act(() => screen.getByText("3").click());
    await flushMicrotasks();
    const ghost = screen
      .getByTestId("host")
      .querySelector("em.badge.is-leaving");
    expect(ghost).toHaveTextContent("3");
  });
});

describe("Swap", () => {
  function Counter({ start }: { start: number }) {
    const [n, setN] = useState(start);
    return (
      <button type="button" onClick={() => setN(n + 1)}>
        <Swap state={n} back>
          {n}
        </Swap>
      </button>
    );
  }

  it.each([
    ["classic", false, false],
    ["v2-light", true, false],
    ["v2-light", false, true],
  ] as const)(
    "under %s (hidden %s) keeps the old value for a moment: %s",
    (design, hidden, kept) => {
      setDesignAttribute(design);
      setPageHidden(hidden);
      render(<Counter start={4} />);
      act(() => screen.getByRole("button").click());
      const swap = document.querySelector(".swap")!;
      expect(swap).toHaveClass("is-back");
      expect(swap.querySelector(".swap-now")).toHaveTextContent("5");
      const old = swap.querySelector(".swap-old");
      if (kept) {
        expect(old).toHaveTextContent("4");
        expect(old).toHaveAttribute("aria-hidden", "true");
      } else {
        expect(old).toBeNull();
      }
      act(() => void vi.advanceTimersByTime(220));
      expect(swap.querySelector(".swap-old")).toBeNull();
      expect(screen.getByRole("button")).toHaveTextContent("5");
    },
  );

  it("does not animate a re-render with the same state", () => {
    setDesignAttribute("v2-light");
    const { rerender } = render(<Swap state="a">раз</Swap>);
    rerender(<Swap state="a">два</Swap>);
    expect(document.querySelector(".swap-old")).toBeNull();
    expect(document.querySelector(".swap-now")).toHaveTextContent("два");
  });
});

describe("ToggleIcon", () => {
  it("keeps both drawings and marks the off state", () => {
    const { container, rerender } = render(
      <ToggleIcon off={false} icon="volume" offIcon="volumeOff" />,
    );
    const box = container.querySelector(".toggle-icon")!;
    expect(box.querySelectorAll("svg.toggle-on, svg.toggle-off")).toHaveLength(
      2,
    );
    expect(box).not.toHaveClass("is-off");
    rerender(<ToggleIcon off icon="volume" offIcon="volumeOff" />);
    expect(box).toHaveClass("is-off");
  });
});

describe("SegmentPick", () => {
  function Segments({ active }: { active: number }) {
    return (
      <div className="segmented" data-testid="row">
        <SegmentPick />
        {["а", "б"].map((label, i) => (
          <button
            key={label}
            type="button"
            className={i === active ? "segment is-active" : "segment"}
          >
            {label}
          </button>
        ))}
      </div>
    );
  }

  it("is drawn only in the trial design, as the first child", () => {
    applyDesign("classic");
    const { rerender } = render(<Segments active={0} />);
    expect(document.querySelector(".segment-pick")).toBeNull();
    act(() => applyDesign("v2-light"));
    rerender(<Segments active={1} />);
    expect(screen.getByTestId("row").firstElementChild).toHaveClass(
      "segment-pick",
    );
    expect(screen.getByTestId("row").firstElementChild).toHaveAttribute(
      "aria-hidden",
      "true",
    );
    act(() => applyDesign("classic"));
  });
});
