import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { HotkeyField } from "./HotkeyField";

const changes: (string | null)[] = [];

function Field({
  initial = null,
  clearable = true,
  taken = {},
}: {
  initial?: string | null;
  clearable?: boolean;
  taken?: Record<string, string>;
}) {
  const [value, setValue] = useState<string | null>(initial);
  return (
    <HotkeyField
      value={value}
      label="Клавиша рации"
      clearable={clearable}
      conflict={(binding) => taken[binding] ?? null}
      onChange={(next) => {
        changes.push(next);
        setValue(next);
      }}
    />
  );
}

beforeEach(() => {
  changes.length = 0;
});
afterEach(cleanup);

/** Starts capturing. */
function capture() {
  fireEvent.click(document.querySelector(".hotkey-button") as Element);
}

const key = (type: "keyDown" | "keyUp", code: string, init = {}) =>
  act(() => {
    fireEvent[type](window, { code, ...init });
  });

const shown = () => document.querySelector(".hotkey-button")?.textContent;

describe("the capture field", () => {
  it("shows the binding and names it for assistive technology", () => {
    render(<Field initial="Ctrl+Shift+KeyM" />);
    expect(
      screen.getByRole("button", { name: "Клавиша рации: Ctrl+Shift+M" }),
    ).toHaveTextContent("Ctrl+Shift+M");
    expect(
      screen.getByRole("button", { name: "Клавиша рации: снять" }),
    ).toHaveTextContent("Снять");
  });

  it("without a binding offers nothing to clear", () => {
    render(<Field />);
    expect(
      screen.getByRole("button", { name: "Клавиша рации: не назначена" }),
    ).toHaveTextContent("Не назначена");
    expect(screen.queryByText("Снять")).toBeNull();
    capture();
    expect(shown()).toBe("Нажмите клавишу… (Esc: отмена)");
  });

  it("binds a key with the modifiers held", () => {
    render(<Field initial="Space" />);
    capture();
    expect(shown()).toBe("Нажмите клавишу… (Esc: отмена, Delete: снять)");
    expect(document.querySelector(".is-capturing")).not.toBeNull();
    key("keyDown", "ControlLeft", { ctrlKey: true });
    key("keyDown", "KeyM", { ctrlKey: true });
    expect(changes).toEqual(["Ctrl+KeyM"]);
    expect(shown()).toBe("Ctrl+M");
  });

  it("binds a modifier key alone when it is let go without another key", () => {
    render(<Field />);
    capture();
    key("keyDown", "ControlRight", { ctrlKey: true });
    key("keyDown", "ControlRight", { ctrlKey: true, repeat: true });
    expect(changes).toEqual([]);
    key("keyUp", "ControlRight");
    expect(changes).toEqual(["ControlRight"]);
    expect(shown()).toBe("Правый Ctrl");
  });

  it("binds a mouse button, but not the left one", () => {
    render(<Field />);
    capture();
    act(() => {
      fireEvent.mouseDown(window, { button: 0 });
    });
    expect(changes).toEqual([]);
    act(() => {
      fireEvent.mouseDown(window, { button: 3, shiftKey: true });
    });
    expect(changes).toEqual(["Shift+Mouse4"]);
  });

  it("Escape cancels; Delete clears only a clearable field", () => {
    render(<Field initial="KeyV" />);
    capture();
    key("keyDown", "Escape");
    expect(shown()).toBe("V");
    capture();
    key("keyDown", "Delete");
    expect(changes).toEqual([null]);
    expect(shown()).toBe("Не назначена");
  });

  it("a field that cannot be cleared takes Delete as a key it cannot bind", () => {
    render(<Field initial="KeyV" clearable={false} />);
    expect(screen.queryByText("Снять")).toBeNull();
    capture();
    expect(shown()).toBe("Нажмите клавишу… (Esc: отмена)");
    key("keyDown", "Delete");
    expect(changes).toEqual([]);
    expect(screen.getByRole("alert")).toHaveTextContent(
      "Delete назначить нельзя",
    );
  });

  it("refuses a key another action holds and keeps the old one", () => {
    render(<Field initial="KeyV" taken={{ "Shift+KeyQ": "Шёпот" }} />);
    capture();
    key("keyDown", "KeyQ", { shiftKey: true });
    expect(changes).toEqual([]);
    expect(shown()).toBe("V");
    expect(screen.getByRole("alert")).toHaveTextContent(
      "Shift+Q уже занята: «Шёпот». Выберите другую или сначала снимите её там",
    );
  });

  it("starting to capture in one field ends the capture of another", () => {
    render(
      <>
        <Field initial="KeyV" />
        <Field initial="KeyB" />
      </>,
    );
    const [first, second] = document.querySelectorAll(".hotkey-button");
    fireEvent.click(first);
    fireEvent.click(second);
    expect(first).toHaveTextContent("V");
    key("keyDown", "KeyN");
    expect(changes).toEqual(["KeyN"]);
    expect(second).toHaveTextContent("N");
  });

  it("the key that starts capturing is not taken; the next one, pressed at once, is", () => {
    render(<Field />);
    const button = document.querySelector(".hotkey-button") as HTMLElement;
    // A browser clicks a focused button as the Enter key's default action.
    const activate = () => button.click();
    button.addEventListener("keydown", activate);
    act(() => {
      fireEvent.keyDown(button, { code: "Enter" });
    });
    button.removeEventListener("keydown", activate);
    expect(changes).toEqual([]);
    expect(shown()).toMatch(/^Нажмите клавишу/);
    key("keyDown", "KeyJ", { ctrlKey: true });
    expect(changes).toEqual(["Ctrl+KeyJ"]);
  });

  it("keys pressed while capturing stay away from the page", () => {
    const seen: string[] = [];
    const listener = (event: KeyboardEvent) => seen.push(event.code);
    window.addEventListener("keydown", listener);
    render(<Field />);
    capture();
    const event = new KeyboardEvent("keydown", {
      code: "Space",
      cancelable: true,
    });
    act(() => {
      window.dispatchEvent(event);
    });
    window.removeEventListener("keydown", listener);
    expect(event.defaultPrevented).toBe(true);
    expect(seen).toEqual([]);
    expect(changes).toEqual(["Space"]);
  });
});
