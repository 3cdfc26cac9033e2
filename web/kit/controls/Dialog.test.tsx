import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ConfirmDialog } from "./ConfirmDialog";
import { Dialog } from "./Dialog";
import { SearchField } from "./SearchField";

afterEach(cleanup);

const escape = () => fireEvent.keyDown(window, { key: "Escape" });

function Stack() {
  const [open, setOpen] = useState({ first: true, second: true });
  return (
    <>
      {open.first && (
        <Dialog
          title="Настройки"
          onClose={() => setOpen((o) => ({ ...o, first: false }))}
        >
          <p>первый</p>
        </Dialog>
      )}
      {open.second && (
        <Dialog
          title="Подтверждение"
          onClose={() => setOpen((o) => ({ ...o, second: false }))}
        >
          <p>второй</p>
        </Dialog>
      )}
    </>
  );
}

describe("Dialog", () => {
  it("is a labelled modal dialog with a header, body and actions", () => {
    render(
      <Dialog
        title="Новый канал"
        onClose={() => {}}
        size="l"
        actions={<button type="button">Создать</button>}
      >
        <p>тело</p>
      </Dialog>,
    );
    const box = screen.getByRole("dialog", { name: "Новый канал" });
    expect(box).toHaveAttribute("aria-modal", "true");
    expect(box).toHaveClass("dialog", "dialog-l");
    expect(screen.getByRole("heading", { level: 2 })).toHaveTextContent(
      "Новый канал",
    );
    expect(box.querySelector(".dialog-actions")).toHaveTextContent("Создать");
  });

  it("leaves out the header when bare", () => {
    render(<Dialog title="Голый" onClose={() => {}} bare />);
    expect(screen.getByRole("dialog", { name: "Голый" })).toBeInTheDocument();
    expect(screen.queryByRole("heading")).toBeNull();
    expect(screen.queryByRole("button", { name: "Закрыть" })).toBeNull();
  });

  it("takes the focus on mount and hands it back when closed", () => {
    const opener = document.createElement("button");
    document.body.append(opener);
    opener.focus();
    const { unmount } = render(<Dialog title="Окно" onClose={() => {}} />);
    expect(screen.getByRole("dialog")).toHaveFocus();
    unmount();
    expect(opener).toHaveFocus();
    opener.remove();
  });

  it("leaves the focus where a child already put it", () => {
    render(
      <Dialog title="Окно" onClose={() => {}}>
        <input aria-label="Имя" autoFocus />
      </Dialog>,
    );
    expect(screen.getByRole("textbox", { name: "Имя" })).toHaveFocus();
  });

  it("with two open, Escape closes only the later one, and a second Escape the first", () => {
    render(<Stack />);
    escape();
    expect(screen.getByRole("dialog")).toHaveAccessibleName("Настройки");
    escape();
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("ignores an Escape that something inside already handled", () => {
    const onClose = vi.fn();
    function WithSearch() {
      const [text, setText] = useState("роль");
      return (
        <Dialog title="Доступ" onClose={onClose}>
          <SearchField value={text} onChange={setText} />
        </Dialog>
      );
    }
    render(<WithSearch />);
    const input = screen.getByRole("textbox", { name: "Найти" });
    fireEvent.keyDown(input, { key: "Escape" });
    expect(input).toHaveValue("");
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(input, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["a press on the backdrop closes", (backdrop: Element) => backdrop, 1],
    [
      "a press inside the box does not",
      (backdrop: Element) => backdrop.querySelector(".dialog-head")!,
      0,
    ],
  ])("%s", (_, target, calls) => {
    const onClose = vi.fn();
    const { container } = render(<Dialog title="Окно" onClose={onClose} />);
    const backdrop = container.querySelector(".dialog-backdrop")!;
    fireEvent.mouseDown(target(backdrop));
    // a drag that started inside and ends on the backdrop is no press on it
    fireEvent.mouseUp(backdrop);
    fireEvent.click(backdrop);
    expect(onClose).toHaveBeenCalledTimes(calls);
  });

  it("closes through its close button", () => {
    const onClose = vi.fn();
    render(<Dialog title="Окно" onClose={onClose} />);
    fireEvent.click(screen.getByRole("button", { name: "Закрыть" }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});

describe("ConfirmDialog", () => {
  it.each([
    [false, "Перейти", "button button-primary"],
    [true, "Отмена", "button button-danger-fill"],
  ])("danger %s focuses %s", (danger, focused, confirmClass) => {
    render(
      <ConfirmDialog
        title="Точно?"
        confirmLabel="Перейти"
        danger={danger}
        onConfirm={() => {}}
        onCancel={() => {}}
      >
        Ссылка ведёт наружу.
      </ConfirmDialog>,
    );
    expect(screen.getByRole("button", { name: focused })).toHaveFocus();
    expect(screen.getByRole("button", { name: "Перейти" })).toHaveAttribute(
      "class",
      confirmClass,
    );
    expect(screen.getByRole("dialog")).toHaveClass("dialog-s");
    expect(screen.getByText("Ссылка ведёт наружу.")).toHaveClass("dialog-text");
  });

  it("answers through its buttons and Escape", () => {
    const onConfirm = vi.fn();
    const onCancel = vi.fn();
    render(
      <ConfirmDialog
        title="Удалить?"
        confirmLabel="Удалить"
        cancelLabel="Оставить"
        danger
        onConfirm={onConfirm}
        onCancel={onCancel}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Удалить" }));
    fireEvent.click(screen.getByRole("button", { name: "Оставить" }));
    act(() => void escape());
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(onCancel).toHaveBeenCalledTimes(2);
    expect(document.querySelector(".dialog-text")).toBeNull();
  });
});
