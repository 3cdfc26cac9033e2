import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Select, type SelectOption } from "./Select";

afterEach(cleanup);

const ROLES: SelectOption[] = [
  { value: "owner", label: "Владелец", disabled: true },
  { value: "admin", label: "Администратор", hint: "все права" },
  { value: "member", label: "Участник" },
  { value: "guest", label: "Гость" },
  { value: "voice", label: "Войс" },
];

function Harness({
  options = ROLES,
  start = "member",
  onChange = () => {},
}: {
  options?: SelectOption[];
  start?: string;
  onChange?: (v: string) => void;
}) {
  const [value, setValue] = useState(start);
  return (
    <Select
      value={value}
      options={options}
      aria-label="Роль"
      onChange={(v) => {
        setValue(v);
        onChange(v);
      }}
    />
  );
}

const trigger = () => screen.getByRole("button", { name: "Роль" });
const key = (k: string) => fireEvent.keyDown(trigger(), { key: k });
const activeLabel = () =>
  document.querySelector(".select-option.is-active .select-option-label")
    ?.textContent;

describe("Select", () => {
  it("shows the chosen label, or the placeholder when nothing matches", () => {
    const { rerender } = render(
      <Select
        value="guest"
        options={ROLES}
        onChange={() => {}}
        aria-label="Роль"
      />,
    );
    expect(trigger()).toHaveTextContent("Гость");
    rerender(
      <Select
        value="x"
        options={ROLES}
        onChange={() => {}}
        aria-label="Роль"
      />,
    );
    expect(trigger().querySelector(".select-value")).toHaveClass(
      "is-placeholder",
    );
    expect(trigger()).toHaveTextContent("Выберите");
  });

  it("opens on the keyboard at the selected option and wires the list up", () => {
    render(<Harness />);
    key("ArrowDown");
    const list = screen.getByRole("listbox");
    expect(document.body.lastElementChild).toBe(list);
    expect(trigger()).toHaveClass("select", "select-m", "is-open");
    expect(trigger()).toHaveAttribute("aria-expanded", "true");
    expect(trigger()).toHaveAttribute("aria-controls", list.id);
    expect(trigger()).toHaveAttribute("aria-activedescendant", `${list.id}-2`);
    expect(activeLabel()).toBe("Участник");
    expect(screen.getByRole("option", { name: /Участник/ })).toHaveAttribute(
      "aria-selected",
      "true",
    );
    expect(screen.getByRole("option", { name: /Владелец/ })).toHaveAttribute(
      "aria-disabled",
      "true",
    );
  });

  it.each([
    ["ArrowDown", ["ArrowDown"], "Гость"],
    [
      "ArrowDown wraps past the end and skips the disabled first",
      ["End", "ArrowDown"],
      "Администратор",
    ],
    [
      "ArrowUp skips the disabled option and wraps",
      ["Home", "ArrowUp"],
      "Войс",
    ],
    ["Home goes to the first enabled", ["Home"], "Администратор"],
    ["End goes to the last", ["End"], "Войс"],
    ["a letter finds the next label starting with it", ["г"], "Гость"],
    ["letters compare in lower case", ["А"], "Администратор"],
    ["a letter skips disabled options that start with it", ["в"], "Войс"],
    ["a letter with no match keeps the active option", ["я"], "Участник"],
  ])("%s", (_, keys, expected) => {
    render(<Harness />);
    key("Enter");
    for (const k of keys) key(k);
    expect(activeLabel()).toBe(expected);
  });

  it("walks through options sharing a first letter, and stays on a lone match", () => {
    const options = [
      { value: "a", label: "Вечер" },
      { value: "b", label: "Утро" },
      { value: "c", label: "Вторник" },
    ];
    render(<Harness options={options} start="a" />);
    key(" ");
    key("в");
    expect(activeLabel()).toBe("Вторник");
    key("в");
    expect(activeLabel()).toBe("Вечер");
    key("у");
    key("у");
    expect(activeLabel()).toBe("Утро");
  });

  it("keeps the active option when every other option is disabled", () => {
    const options = ROLES.map((o) => ({
      ...o,
      disabled: o.value !== "member",
    }));
    render(<Harness options={options} />);
    key("ArrowDown");
    key("ArrowDown");
    key("ArrowUp");
    expect(activeLabel()).toBe("Участник");
  });

  it("chooses with Enter, closes and reports only a change", () => {
    const onChange = vi.fn();
    render(<Harness onChange={onChange} />);
    key("Enter");
    key("Enter");
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.queryByRole("listbox")).toBeNull();
    key("ArrowDown");
    key("ArrowDown");
    key(" ");
    expect(onChange).toHaveBeenCalledExactlyOnceWith("guest");
    expect(trigger()).toHaveTextContent("Гость");
    expect(trigger()).toHaveFocus();
  });

  it("follows the pointer and chooses on click, ignoring disabled options", () => {
    const onChange = vi.fn();
    render(<Harness onChange={onChange} />);
    fireEvent.click(trigger());
    const owner = screen.getByRole("option", { name: /Владелец/ });
    fireEvent.pointerMove(owner);
    fireEvent.click(owner);
    expect(activeLabel()).toBe("Участник");
    expect(onChange).not.toHaveBeenCalled();
    const admin = screen.getByRole("option", { name: /Администратор/ });
    fireEvent.pointerMove(admin);
    expect(activeLabel()).toBe("Администратор");
    expect(fireEvent.mouseDown(admin)).toBe(false);
    fireEvent.click(admin);
    expect(onChange).toHaveBeenCalledWith("admin");
  });

  it("does not let a click in the list reach whatever holds the select", () => {
    const outer = vi.fn();
    render(
      <div onClick={outer}>
        <Harness />
      </div>,
    );
    fireEvent.click(trigger());
    outer.mockClear();
    fireEvent.click(screen.getByRole("option", { name: /Гость/ }));
    expect(outer).not.toHaveBeenCalled();
  });

  it.each([
    ["Tab", () => key("Tab")],
    ["Escape", () => fireEvent.keyDown(document.body, { key: "Escape" })],
    ["a press outside", () => fireEvent.pointerDown(document.body)],
  ])("closes on %s", (_, act) => {
    render(<Harness />);
    key("ArrowDown");
    act();
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(trigger()).toHaveAttribute("aria-expanded", "false");
  });

  it("does not open when disabled or without options", () => {
    const { rerender } = render(
      <Select value="" options={[]} onChange={() => {}} aria-label="Роль" />,
    );
    fireEvent.click(trigger());
    key("ArrowDown");
    expect(screen.queryByRole("listbox")).toBeNull();
    rerender(
      <Select
        value=""
        options={ROLES}
        disabled
        onChange={() => {}}
        aria-label="Роль"
      />,
    );
    key("ArrowDown");
    expect(screen.queryByRole("listbox")).toBeNull();
  });
});
