import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { BreakableText } from "./BreakableText";
import { Checkbox } from "./Checkbox";
import { CountBadge } from "./CountBadge";
import { InfoTip } from "./InfoTip";
import { SearchField } from "./SearchField";
import { fillPercent, Slider } from "./Slider";
import { Spinner } from "./Spinner";
import { Switch } from "./Switch";

afterEach(cleanup);

describe("Checkbox and Switch", () => {
  it.each([
    ["Checkbox", Checkbox, "checkbox", ".check-box"],
    ["Switch", Switch, "switch", ".switch-track"],
  ] as const)(
    "%s toggles through its label and draws its own box",
    (_, Control, role, box) => {
      const onChange = vi.fn();
      const { container } = render(
        <Control checked={false} onChange={onChange}>
          Эхоподавление
        </Control>,
      );
      const input = screen.getByRole(role, { name: "Эхоподавление" });
      expect(input).toHaveClass("check-input");
      expect(container.querySelector(box)).not.toBeNull();
      fireEvent.click(screen.getByText("Эхоподавление"));
      expect(onChange).toHaveBeenCalledWith(true);
    },
  );

  it("shows the tick only when checked", () => {
    const { container, rerender } = render(
      <Checkbox checked={false} onChange={() => {}} aria-label="Флаг" />,
    );
    expect(container.querySelector(".check-box svg")).toBeNull();
    expect(container.querySelector(".check-label")).toBeNull();
    rerender(<Checkbox checked onChange={() => {}} aria-label="Флаг" />);
    expect(container.querySelector(".check-box svg")).not.toBeNull();
    expect(screen.getByRole("checkbox", { name: "Флаг" })).toBeChecked();
  });

  it("does not change while disabled", () => {
    const onChange = vi.fn();
    render(
      <Switch checked onChange={onChange} disabled>
        Оверлей
      </Switch>,
    );
    fireEvent.click(screen.getByText("Оверлей"));
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.getByRole("switch")).toBeDisabled();
  });
});

describe("InfoTip", () => {
  it("explains itself and does not toggle the control whose label holds it", () => {
    const onChange = vi.fn();
    render(
      <Checkbox checked={false} onChange={onChange}>
        Шумовой порог <InfoTip text="Отсекает тихий звук" />
      </Checkbox>,
    );
    const tip = screen.getByRole("img", { name: "Отсекает тихий звук" });
    expect(tip).toHaveAttribute("data-tip", "Отсекает тихий звук");
    expect(tip).toHaveAttribute("tabindex", "0");
    fireEvent.click(tip);
    expect(onChange).not.toHaveBeenCalled();
  });
});

describe("SearchField", () => {
  function Field({ start = "" }: { start?: string }) {
    const [value, setValue] = useState(start);
    return <SearchField value={value} onChange={setValue} />;
  }

  it("uses the default placeholder as its name", () => {
    render(<Field />);
    const input = screen.getByRole("textbox", { name: "Найти" });
    expect(input).toHaveAttribute("placeholder", "Найти");
    expect(input).toHaveAttribute("inputmode", "search");
    expect(screen.queryByRole("button", { name: "Очистить" })).toBeNull();
  });

  it("clears through its button and keeps the focus in the field", () => {
    render(<Field start="рейд" />);
    fireEvent.click(screen.getByRole("button", { name: "Очистить" }));
    const input = screen.getByRole("textbox");
    expect(input).toHaveValue("");
    expect(input).toHaveFocus();
    expect(screen.queryByRole("button", { name: "Очистить" })).toBeNull();
  });

  it("lets Escape through to outer handlers only when empty", () => {
    const outer = vi.fn();
    window.addEventListener("keydown", outer);
    render(<Field start="рейд" />);
    const input = screen.getByRole("textbox");
    fireEvent.keyDown(input, { key: "Escape" });
    expect(input).toHaveValue("");
    expect(outer).not.toHaveBeenCalled();
    fireEvent.keyDown(input, { key: "Escape" });
    expect(outer).toHaveBeenCalledTimes(1);
    window.removeEventListener("keydown", outer);
  });
});

describe("Slider", () => {
  it.each([
    [50, 0, 100, 50],
    [0, 0, 200, 0],
    [130, 0, 200, 65],
    [-10, 0, 100, 0],
    [150, 0, 100, 100],
    [5, 5, 5, 0],
    [5, 10, 0, 0],
    [Number.NaN, 0, 100, 0],
  ])("value %d in %d…%d fills %d %%", (value, min, max, fill) => {
    expect(fillPercent(value, min, max)).toBe(fill);
  });

  it("exposes the fill, the value text and reports numbers", () => {
    const onChange = vi.fn();
    render(
      <Slider
        value={30}
        min={0}
        max={60}
        onChange={onChange}
        aria-label="Порог"
        valueText="30 дБ"
      />,
    );
    const input = screen.getByRole("slider", { name: "Порог" });
    expect(input.style.getPropertyValue("--fill")).toBe("50%");
    expect(input).toHaveAttribute("aria-valuetext", "30 дБ");
    fireEvent.change(input, { target: { value: "45" } });
    expect(onChange).toHaveBeenCalledWith(45);
  });
});

describe("CountBadge", () => {
  it.each([0, -3, Number.NaN])("shows nothing for %d", (count) => {
    const { container } = render(<CountBadge count={count} />);
    expect(container).toBeEmptyDOMElement();
  });

  it.each([
    [1, "1", "непрочитанных: 1"],
    [99, "99", "непрочитанных: 99"],
    [100, "99+", "непрочитанных: 100"],
    [12345, "99+", "непрочитанных: 12345"],
  ])("%d shows %s and is announced as %s", (count, shown, name) => {
    render(<CountBadge count={count} />);
    const badge = screen.getByRole("img", { name });
    expect(badge).toHaveClass("badge");
    expect(badge).toHaveTextContent(shown);
  });

  it("takes its own label", () => {
    render(<CountBadge count={3} label="упоминаний" className="rail-badge" />);
    expect(screen.getByRole("img", { name: "упоминаний: 3" })).toHaveClass(
      "badge",
      "rail-badge",
    );
  });
});

describe("BreakableText", () => {
  it.each([
    ["mr_bones.exe", 2],
    ["anna-maria/petrova", 2],
    ["Сергей", 0],
  ])("%s gets %d break opportunities and keeps its text", (text, breaks) => {
    const { container } = render(
      <span>
        <BreakableText text={text} />
      </span>,
    );
    expect(container.querySelectorAll("wbr")).toHaveLength(breaks);
    expect(container).toHaveTextContent(text);
  });
});

describe("Spinner", () => {
  it("is a named status only when it has a label", () => {
    const { container, rerender } = render(<Spinner />);
    expect(screen.queryByRole("status")).toBeNull();
    expect(
      container.querySelector(".spinner .pelkin-dots i:nth-child(3)"),
    ).not.toBeNull();
    rerender(<Spinner size={24} label="Загрузка" />);
    const status = screen.getByRole("status", { name: "Загрузка" });
    expect(status).toHaveStyle({ width: "24px", height: "24px" });
  });
});
