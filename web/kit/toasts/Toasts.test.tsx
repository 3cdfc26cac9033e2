import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
  within,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  fakeLayout,
  setDesignAttribute,
  setPageHidden,
  startCalm,
} from "../testing/page";
import { ICONS } from "../icons/icons";
import { Toasts } from "./Toasts";
import { currentToasts, dismissToast, setToasts, toast } from "./toastStore";

beforeEach(() => {
  startCalm();
  setToasts([]);
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const raise = (...args: Parameters<typeof toast>) =>
  act(() => void toast(...args));

describe("Toasts", () => {
  it("is a polite live region holding one item per toast", () => {
    render(<Toasts />);
    raise("Ник скопирован", { kind: "success" });
    raise("Нет связи", { kind: "error", title: "Не получилось" });
    const stack = screen.getByRole("status");
    expect(stack).toHaveAttribute("aria-live", "polite");
    const items = stack.querySelectorAll(".toast");
    expect(items[0]).toHaveClass("toast", "toast-success");
    expect(items[1]).toHaveClass("toast-error");
    expect(
      within(items[1] as HTMLElement).getByText("Не получилось").tagName,
    ).toBe("STRONG");
    expect(items[1]!.querySelector(".toast-text--two")).not.toBeNull();
  });

  it("shows outside text as text, never as markup", () => {
    render(<Toasts />);
    raise('<img src=x onerror="alert(1)"><b>жирный</b>');
    expect(document.querySelector(".toast img, .toast b")).toBeNull();
    expect(
      screen.getByText('<img src=x onerror="alert(1)"><b>жирный</b>'),
    ).toBeInTheDocument();
  });

  it("closes through the close button", () => {
    render(<Toasts />);
    raise("Готово", { duration: 0 });
    fireEvent.click(screen.getByRole("button", { name: "Скрыть уведомление" }));
    expect(document.querySelector(".toast")).toBeNull();
  });

  it("runs the action once and removes the toast", () => {
    const join = vi.fn();
    const later = vi.fn();
    render(<Toasts />);
    raise("Приглашение", {
      action: { label: "Присоединиться", onClick: join },
      secondary: { label: "Не сейчас", onClick: later },
    });
    const item = document.querySelector(".toast")!;
    expect(item).toHaveClass("has-action");
    const buttons = within(item as HTMLElement)
      .getAllByRole("button")
      .map((b) => b.textContent);
    expect(buttons).toEqual(["Не сейчас", "Присоединиться", ""]);
    fireEvent.click(screen.getByRole("button", { name: "Присоединиться" }));
    expect(join).toHaveBeenCalledTimes(1);
    expect(later).not.toHaveBeenCalled();
    expect(currentToasts()).toEqual([]);
  });

  it("pauses its life while hovered or focused, and only resumes when neither holds", () => {
    render(<Toasts />);
    raise("Ник скопирован");
    const item = document.querySelector(".toast") as HTMLElement;
    act(() => void vi.advanceTimersByTime(2000));
    fireEvent.mouseEnter(item);
    fireEvent.focus(screen.getByRole("button", { name: "Скрыть уведомление" }));
    expect(item).toHaveClass("is-paused");
    act(() => void vi.advanceTimersByTime(10_000));
    fireEvent.mouseLeave(item);
    act(() => void vi.advanceTimersByTime(10_000));
    expect(currentToasts()).toHaveLength(1);
    fireEvent.blur(screen.getByRole("button", { name: "Скрыть уведомление" }));
    act(() => void vi.advanceTimersByTime(999));
    expect(currentToasts()).toHaveLength(1);
    act(() => void vi.advanceTimersByTime(1));
    expect(currentToasts()).toHaveLength(0);
  });

  it.each([
    ["with a life", 4000, "4000ms"],
    ["without life", 0, null],
  ])("draws the life bar only %s", (_, duration, animation) => {
    render(<Toasts />);
    raise("x", { duration });
    const bar = document.querySelector<HTMLElement>(".toast-life");
    expect(bar?.style.animationDuration ?? null).toBe(animation);
  });

  it.each([
    [undefined, "info", "info"],
    ["success", undefined, "check"],
    ["error", undefined, "warning"],
    ["error", "bell", "bell"],
  ] as const)("kind %s with icon %s draws %s", (kind, icon, drawn) => {
    render(<Toasts />);
    raise("x", { kind, icon });
    expect(document.querySelector(".toast-icon path")).toHaveAttribute(
      "d",
      ICONS[drawn].d,
    );
    expect(document.querySelector(".toast")).toHaveClass(
      `toast-${kind ?? "info"}`,
    );
  });

  describe("leaving", () => {
    let restore: () => void;
    beforeEach(() => {
      restore = fakeLayout();
    });
    afterEach(() => restore());

    it.each([
      ["classic", false, 0],
      ["v2-light", true, 0],
      ["v2-light", false, 1],
    ] as const)(
      "under %s (hidden %s) leaves %i ghost for 160 ms",
      async (design, hidden, ghosts) => {
        setDesignAttribute(design);
        setPageHidden(hidden);
        render(<Toasts />);
        let id = 0;
        act(() => {
          id = toast("Ник скопирован", { duration: 0 });
        });
        act(() => dismissToast(id));
        await act(async () => {});
        const leaving = document.querySelectorAll(".toast.is-leaving");
        expect(leaving).toHaveLength(ghosts);
        if (ghosts) {
          expect(leaving[0]).toHaveAttribute("aria-hidden", "true");
          expect(leaving[0]!.querySelector("[role]")).toBeNull();
        }
        act(() => void vi.advanceTimersByTime(160));
        expect(document.querySelectorAll(".toast")).toHaveLength(0);
      },
    );
  });
});
