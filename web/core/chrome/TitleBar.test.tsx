import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../bridge/fakeShell";

let shell: FakeShell | null = null;

afterEach(() => {
  shell?.uninstall();
  shell = null;
  vi.unstubAllGlobals();
});

function narrowWindow(narrow: boolean) {
  const listeners = new Set<() => void>();
  const list = {
    matches: narrow,
    addEventListener: (_: string, fn: () => void) => listeners.add(fn),
    removeEventListener: (_: string, fn: () => void) => listeners.delete(fn),
  };
  vi.stubGlobal("matchMedia", () => list);
  return (value: boolean) => {
    list.matches = value;
    for (const fn of listeners) fn();
  };
}

async function load() {
  vi.resetModules();
  return (await import("./TitleBar")).TitleBar;
}

// Each case loads the bar afresh (the bridge decides at load), which is slow on a busy machine.
describe("TitleBar", { timeout: 20_000 }, () => {
  it("in the browser shows only signed in, without window buttons, and offers search only when given", async () => {
    narrowWindow(false);
    const TitleBar = await load();
    const { container, rerender } = render(<TitleBar />);
    expect(container).toBeEmptyDOMElement();
    rerender(<TitleBar signedIn />);
    expect(container.querySelector("header.titlebar")).not.toBeNull();
    expect(screen.queryByRole("button", { name: /Найти канал/ })).toBeNull();
    rerender(<TitleBar signedIn onSearch={() => {}} />);
    expect(screen.getByRole("button", { name: /Найти канал/ })).toHaveAttribute(
      "aria-keyshortcuts",
      "Control+K",
    );
    expect(screen.queryByRole("button", { name: "Закрыть" })).toBeNull();
  });

  it("on the desktop drags the window and follows its maximized state", async () => {
    narrowWindow(false);
    shell = installFakeShell();
    const TitleBar = await load();
    const { container } = render(<TitleBar />);
    expect(container.querySelector("header.titlebar")).toHaveAttribute(
      "data-drag-region",
    );
    expect(container.querySelector(".titlebar-title")).toHaveAttribute(
      "data-drag-region",
    );
    await act(async () => {});
    fireEvent.click(screen.getByRole("button", { name: "Развернуть" }));
    expect(
      await screen.findByRole("button", { name: "Восстановить" }),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Свернуть" }));
    fireEvent.click(screen.getByRole("button", { name: "Закрыть" }));
    expect(shell.windowOps).toEqual(["toggleMaximize", "minimize", "close"]);
  });

  it("offers the drawer button only in a narrow window, signed in", async () => {
    const resize = narrowWindow(true);
    const TitleBar = await load();
    render(<TitleBar signedIn />);
    const drawer = screen.getByRole("button", { name: "Сообщества и каналы" });
    fireEvent.click(drawer);
    expect(
      screen.getByRole("button", { name: "Скрыть сообщества и каналы" }),
    ).toHaveClass("titlebar-nav", "is-open");
    act(() => resize(false));
    expect(
      screen.queryByRole("button", { name: /Сообщества и каналы/ }),
    ).toBeNull();
  });
});
