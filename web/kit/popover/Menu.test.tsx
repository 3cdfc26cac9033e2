import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { rect } from "../testing/page";
import { Menu } from "./Menu";
import { MenuButton } from "./MenuButton";
import type { MenuItem } from "./menuTypes";
import { useContextMenu } from "./useContextMenu";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const picked = vi.fn();
const flush = () => act(async () => {});

const ITEMS: MenuItem[] = [
  { type: "label", label: "Канал" },
  { label: "Позвать", icon: "userPlus", onSelect: () => picked("invite") },
  { label: "Заглушить", disabled: true, onSelect: () => picked("mute") },
  {
    type: "submenu",
    label: "Громкость",
    icon: "volume",
    items: [
      { label: "Тише", checked: false, onSelect: () => picked("quiet") },
      { label: "Обычно", checked: true, onSelect: () => picked("normal") },
    ],
  },
  { type: "separator" },
  {
    label: "Выгнать",
    danger: true,
    icon: "logOut",
    onSelect: () => picked("kick"),
  },
];

function Harness({ onClose = () => {} }: { onClose?: (r: string) => void }) {
  const [open, setOpen] = useState(true);
  return open ? (
    <Menu
      anchor={rect(10, 10, 30, 20)}
      items={ITEMS}
      label="Действия"
      onClose={(reason) => {
        setOpen(false);
        onClose(reason);
      }}
    />
  ) : null;
}

const item = (name: string) => screen.getByRole("menuitem", { name });
const press = (k: string) =>
  fireEvent.keyDown(document.activeElement!, { key: k });
const submenu = () => screen.queryByRole("menu", { name: "Громкость" });

describe("Menu", () => {
  beforeEach(() => picked.mockClear());

  it("renders every kind of row with its roles and classes", async () => {
    render(<Harness />);
    await flush();
    const menu = screen.getByRole("menu", { name: "Действия" });
    expect(menu).toHaveClass("popover", "menu");
    expect(menu.parentElement).toBe(document.body);
    expect(menu.querySelector(".menu-label")).toHaveTextContent("Канал");
    expect(screen.getByRole("separator")).toHaveClass("menu-separator");
    expect(item("Заглушить")).toBeDisabled();
    expect(item("Выгнать")).toHaveClass("menu-item", "is-danger");
    expect(item("Громкость")).toHaveAttribute("aria-haspopup", "menu");
    expect(item("Громкость")).toHaveAttribute("aria-expanded", "false");
  });

  it("focuses the first enabled item and moves among enabled items with wrap-around", async () => {
    render(<Harness />);
    await flush();
    expect(item("Позвать")).toHaveFocus();
    press("ArrowDown");
    expect(item("Громкость")).toHaveFocus();
    press("ArrowDown");
    expect(item("Выгнать")).toHaveFocus();
    press("ArrowDown");
    expect(item("Позвать")).toHaveFocus();
    press("ArrowUp");
    expect(item("Выгнать")).toHaveFocus();
    press("Home");
    expect(item("Позвать")).toHaveFocus();
    press("End");
    expect(item("Выгнать")).toHaveFocus();
  });

  it("closes with select before running the item", async () => {
    const order: string[] = [];
    picked.mockImplementation((what: string) => order.push(what));
    render(<Harness onClose={(r) => order.push(r)} />);
    await flush();
    fireEvent.click(item("Позвать"));
    expect(order).toEqual(["select", "invite"]);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("closes with tab on Tab", async () => {
    const onClose = vi.fn();
    render(<Harness onClose={onClose} />);
    await flush();
    press("Tab");
    expect(onClose).toHaveBeenCalledWith("tab");
  });

  it("opens a submenu by ArrowRight with the focus inside, and ArrowLeft comes back", async () => {
    render(<Harness />);
    await flush();
    press("ArrowDown");
    press("ArrowRight");
    await flush();
    expect(submenu()).not.toBeNull();
    expect(item("Громкость")).toHaveAttribute("aria-expanded", "true");
    expect(item("Громкость")).toHaveClass("is-open");
    const normal = screen.getByRole("menuitemradio", { name: "Обычно" });
    expect(normal).toHaveAttribute("aria-checked", "true");
    expect(screen.getByRole("menuitemradio", { name: "Тише" })).toHaveFocus();
    press("ArrowLeft");
    await flush();
    expect(submenu()).toBeNull();
    expect(item("Громкость")).toHaveFocus();
  });

  it("closes only the submenu on the first Escape and the menu on the second", async () => {
    const onClose = vi.fn();
    render(<Harness onClose={onClose} />);
    await flush();
    fireEvent.click(item("Громкость"));
    await flush();
    expect(screen.getByRole("menuitemradio", { name: "Тише" })).toHaveFocus();
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    await flush();
    expect(submenu()).toBeNull();
    expect(screen.getByRole("menu", { name: "Действия" })).toBeInTheDocument();
    expect(item("Громкость")).toHaveFocus();
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(onClose).toHaveBeenCalledExactlyOnceWith("escape");
  });

  it("choosing in a submenu closes both with select", async () => {
    const onClose = vi.fn();
    render(<Harness onClose={onClose} />);
    await flush();
    fireEvent.click(item("Громкость"));
    await flush();
    fireEvent.click(screen.getByRole("menuitemradio", { name: "Тише" }));
    expect(onClose).toHaveBeenCalledExactlyOnceWith("select");
    expect(picked).toHaveBeenCalledWith("quiet");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("a press inside the submenu does not close the parent; outside closes both", async () => {
    const onClose = vi.fn();
    render(<Harness onClose={onClose} />);
    await flush();
    fireEvent.click(item("Громкость"));
    await flush();
    fireEvent.pointerDown(screen.getByRole("menuitemradio", { name: "Тише" }));
    fireEvent.pointerDown(item("Позвать"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.pointerDown(document.body);
    await flush();
    expect(onClose).toHaveBeenCalledWith("outside");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  describe("hovering", () => {
    const hover = (el: HTMLElement) => fireEvent.pointerMove(el);

    it("opens a submenu 180 ms after the pointer rests on its entry, without taking the focus", async () => {
      render(<Harness />);
      await flush();
      hover(item("Громкость"));
      expect(item("Громкость")).toHaveFocus();
      act(() => vi.advanceTimersByTime(179));
      expect(submenu()).toBeNull();
      act(() => vi.advanceTimersByTime(1));
      expect(submenu()).not.toBeNull();
      await flush();
      expect(item("Громкость")).toHaveFocus();
    });

    it("does not open when the pointer leaves for a normal item within 180 ms", async () => {
      render(<Harness />);
      await flush();
      hover(item("Громкость"));
      act(() => vi.advanceTimersByTime(100));
      hover(item("Выгнать"));
      act(() => vi.advanceTimersByTime(500));
      expect(submenu()).toBeNull();
    });

    it("keeps the schedule when the same entry is hovered again", async () => {
      render(<Harness />);
      await flush();
      hover(item("Громкость"));
      act(() => vi.advanceTimersByTime(100));
      hover(item("Громкость"));
      act(() => vi.advanceTimersByTime(80));
      expect(submenu()).not.toBeNull();
    });

    it("closes the open submenu 180 ms after a normal item is hovered, unless the pointer enters the submenu", async () => {
      render(<Harness />);
      await flush();
      fireEvent.click(item("Громкость"));
      await flush();
      hover(item("Выгнать"));
      act(() => vi.advanceTimersByTime(100));
      hover(screen.getByRole("menuitemradio", { name: "Тише" }));
      act(() => vi.advanceTimersByTime(500));
      expect(submenu()).not.toBeNull();
      hover(item("Позвать"));
      act(() => vi.advanceTimersByTime(180));
      expect(submenu()).toBeNull();
    });
  });
});

describe("MenuButton", () => {
  const ACTIONS: MenuItem[] = [
    { label: "Копировать ник", onSelect: () => picked("copy") },
    { label: "Профиль", onSelect: () => picked("profile") },
  ];

  it("opens from ArrowDown with the first item focused and gives the focus back after choosing", async () => {
    render(<MenuButton items={ACTIONS} label="Ещё" />);
    const button = screen.getByRole("button", { name: "Ещё" });
    expect(button).toHaveClass("menu-button");
    expect(button).toHaveAttribute("data-tip", "Ещё");
    button.focus();
    fireEvent.keyDown(button, { key: "ArrowDown" });
    await flush();
    expect(button).toHaveAttribute("aria-expanded", "true");
    expect(button).toHaveClass("is-open");
    expect(button).not.toHaveAttribute("data-tip");
    expect(item("Копировать ник")).toHaveFocus();
    press("Enter");
    fireEvent.click(document.activeElement!);
    expect(picked).toHaveBeenCalledWith("copy");
    expect(button).toHaveFocus();
    expect(button).toHaveAttribute("aria-expanded", "false");
  });

  it("toggles on click without the click reaching the row around it", async () => {
    const row = vi.fn();
    render(
      <div onClick={row}>
        <MenuButton items={ACTIONS} label="Ещё" />
      </div>,
    );
    const button = screen.getByRole("button", { name: "Ещё" });
    fireEvent.pointerDown(button);
    fireEvent.click(button);
    await flush();
    expect(screen.getByRole("menu")).toBeInTheDocument();
    fireEvent.pointerDown(button);
    fireEvent.click(button);
    expect(screen.queryByRole("menu")).toBeNull();
    expect(row).not.toHaveBeenCalled();
  });
});

describe("useContextMenu", () => {
  function Row() {
    const menu = useContextMenu<string>();
    return (
      <>
        <div data-testid="row" onContextMenu={(e) => menu.open(e, "msg-1")}>
          сообщение
        </div>
        <output>{menu.target ?? "нет"}</output>
        {menu.anchor && (
          <Menu
            anchor={menu.anchor}
            items={[{ label: "Ответить", onSelect: () => {} }]}
            onClose={menu.close}
          />
        )}
      </>
    );
  }

  it("opens at the pointer with its target, suppressing the browser menu", async () => {
    const outer = vi.fn();
    render(
      <div onContextMenu={outer}>
        <Row />
      </div>,
    );
    const event = new MouseEvent("contextmenu", {
      bubbles: true,
      cancelable: true,
      clientX: 120,
      clientY: 80,
    });
    screen.getByTestId("row").dispatchEvent(event);
    await flush();
    expect(event.defaultPrevented).toBe(true);
    expect(outer).not.toHaveBeenCalled();
    expect(screen.getByRole("status")).toHaveTextContent("msg-1");
    expect(screen.getByRole("menu")).toHaveStyle({
      left: "120px",
      top: "84px",
    });
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
    expect(screen.getByRole("status")).toHaveTextContent("нет");
  });
});
