import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { pinTimeZone } from "../testing/pinTimeZone";
import { DatePicker } from "./DatePicker";
import { TimePicker } from "./TimePicker";

pinTimeZone("Europe/Berlin");
afterEach(cleanup);

describe("DatePicker", () => {
  const open = () => {
    const props = {
      value: new Date(2025, 2, 27, 20),
      min: new Date(2025, 2, 26, 10),
      onPick: vi.fn(),
      onClose: vi.fn(),
    };
    render(<DatePicker {...props} label="Выбор даты" />);
    return props;
  };

  it("lays March 2025 out from Monday, the days before the earliest shut, the chosen one focused", () => {
    open();
    expect(
      screen.getByRole("dialog", { name: "Выбор даты" }),
    ).toHaveTextContent("Март 2025");
    // The 1st is a Saturday: five empty cells come first.
    const grid = document.querySelector(".ev-dp-grid")!;
    expect([...grid.children].slice(7, 13).map((c) => c.textContent)).toEqual([
      "",
      "",
      "",
      "",
      "",
      "1",
    ]);
    expect(
      screen.getByRole("button", { name: "25 марта, вторник" }),
    ).toBeDisabled();
    expect(
      screen.getByRole("button", { name: "26 марта, среда" }),
    ).toBeEnabled();
    const chosen = screen.getByRole("button", { name: "27 марта, четверг" });
    expect(chosen).toHaveFocus();
    expect(chosen).toHaveClass("is-on");
  });

  it("arrows walk days and weeks into the next month but never before the earliest day", () => {
    const props = open();
    fireEvent.keyDown(document.activeElement!, { key: "ArrowDown" });
    fireEvent.keyDown(document.activeElement!, { key: "ArrowRight" });
    expect(
      screen.getByRole("button", { name: "4 апреля, пятница" }),
    ).toHaveFocus();
    fireEvent.keyDown(document.activeElement!, { key: "ArrowUp" });
    fireEvent.keyDown(document.activeElement!, { key: "ArrowUp" });
    expect(
      screen.getByRole("button", { name: "28 марта, пятница" }),
    ).toHaveFocus();
    fireEvent.keyDown(document.activeElement!, { key: "ArrowLeft" });
    fireEvent.keyDown(document.activeElement!, { key: "ArrowLeft" });
    fireEvent.keyDown(document.activeElement!, { key: "ArrowLeft" });
    expect(
      screen.getByRole("button", { name: "26 марта, среда" }),
    ).toHaveFocus();
    fireEvent.click(document.activeElement!);
    expect(props.onPick.mock.calls[0][0].getDate()).toBe(26);
  });

  it("closes on Escape and on a press outside, not on a press inside", () => {
    const props = open();
    fireEvent.pointerDown(
      screen.getByRole("button", { name: "Следующий месяц" }),
    );
    expect(props.onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(document.body, { key: "Escape" });
    fireEvent.pointerDown(document.body);
    expect(props.onClose).toHaveBeenCalledTimes(2);
  });
});

describe("TimePicker", () => {
  const open = (time: [number, number]) => {
    const onChange = vi.fn();
    render(
      <TimePicker value={new Date(2025, 2, 30, ...time)} onChange={onChange} />,
    );
    const field = screen.getByRole("combobox", { name: "Время" });
    return { onChange, field };
  };
  const hm = (d: Date) => [d.getHours(), d.getMinutes()];

  it.each<[string, number[] | null]>([
    ["21:30", [21, 30]],
    ["7.05", [7, 5]],
    ["9 45", [9, 45]],
    ["24:00", null],
    ["12:60", null],
    ["ab:cd", null],
  ])("typing %s sets %j", (text, time) => {
    const { onChange, field } = open([20, 0]);
    fireEvent.change(field, { target: { value: text } });
    if (time === null) expect(onChange).not.toHaveBeenCalled();
    else expect(hm(onChange.mock.calls[0][0])).toEqual(time);
  });

  it("lists the quarter hours with the time in force chosen, and picks one on a press", () => {
    const { onChange, field } = open([20, 15]);
    fireEvent.focus(field);
    expect(screen.getAllByRole("option")).toHaveLength(96);
    expect(screen.getByRole("option", { selected: true })).toHaveTextContent(
      "20:15",
    );
    fireEvent.pointerDown(screen.getByRole("option", { name: "06:45" }));
    expect(hm(onChange.mock.calls[0][0])).toEqual([6, 45]);
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  it("arrows step a quarter, even on the day the clocks go forward; leaving shows the time in force", () => {
    const { onChange, field } = open([1, 50]);
    fireEvent.keyDown(field, { key: "ArrowDown" });
    expect(hm(onChange.mock.calls[0][0])).toEqual([3, 0]);
    fireEvent.change(field, { target: { value: "1" } });
    fireEvent.blur(field);
    expect(field).toHaveValue("01:50");
  });
});
