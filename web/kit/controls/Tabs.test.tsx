import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { TabPanel } from "./TabPanel";
import { Tabs, type TabSpec } from "./Tabs";

afterEach(cleanup);

const TABS: TabSpec[] = [
  { id: "voice", label: "Голос", icon: "mic" },
  { id: "keys", label: "Клавиши" },
  { id: "look", label: "Оформление" },
];

function Harness({
  orientation,
  start = "voice",
}: {
  orientation?: "horizontal" | "vertical";
  start?: string;
}) {
  const [value, setValue] = useState(start);
  return (
    <>
      <Tabs
        tabs={TABS}
        value={value}
        onChange={setValue}
        aria-label="Разделы"
        orientation={orientation}
        idPrefix="s"
      />
      <TabPanel idPrefix="s" id={value}>
        панель {value}
      </TabPanel>
    </>
  );
}

describe("Tabs", () => {
  it("wires tabs and panel together for assistive technology", () => {
    render(<Harness />);
    const list = screen.getByRole("tablist", { name: "Разделы" });
    expect(list).toHaveAttribute("aria-orientation", "horizontal");
    expect(list).toHaveClass("tabs", "tabs-horizontal");
    const tab = screen.getByRole("tab", { name: "Голос" });
    expect(tab).toHaveAttribute("id", "s-tab-voice");
    expect(tab).toHaveAttribute("aria-controls", "s-panel-voice");
    expect(tab).toHaveAttribute("aria-selected", "true");
    expect(tab.querySelector("svg.icon")).not.toBeNull();
    expect(screen.getByRole("tabpanel", { name: "Голос" })).toHaveAttribute(
      "id",
      "s-panel-voice",
    );
  });

  it("keeps only the current tab in the tab order", () => {
    render(<Harness start="keys" />);
    const order = screen.getAllByRole("tab").map((t) => t.tabIndex);
    expect(order).toEqual([-1, 0, -1]);
  });

  it.each([
    ["horizontal", "voice", ["ArrowRight"], "keys"],
    ["horizontal", "look", ["ArrowRight"], "voice"],
    ["horizontal", "voice", ["ArrowLeft"], "look"],
    ["horizontal", "keys", ["Home"], "voice"],
    ["horizontal", "voice", ["End"], "look"],
    ["horizontal", "voice", ["ArrowDown", "ArrowUp"], "voice"],
    [
      "horizontal",
      "voice",
      ["ArrowRight", "ArrowRight", "ArrowRight"],
      "voice",
    ],
    ["vertical", "voice", ["ArrowDown"], "keys"],
    ["vertical", "voice", ["ArrowUp"], "look"],
    ["vertical", "voice", ["ArrowRight", "ArrowLeft"], "voice"],
  ] as const)(
    "%s from %s with %j selects and focuses %s",
    (orientation, start, keys, expected) => {
      render(<Harness orientation={orientation} start={start} />);
      screen.getByRole("tab", { selected: true }).focus();
      for (const key of keys)
        fireEvent.keyDown(screen.getByRole("tab", { selected: true }), { key });
      const selected = screen.getByRole("tab", { selected: true });
      expect(selected.id).toBe(`s-tab-${expected}`);
      expect(selected).toHaveFocus();
      expect(selected).toHaveClass("tab", "is-active");
      expect(screen.getByRole("tabpanel")).toHaveTextContent(
        `панель ${expected}`,
      );
    },
  );

  it("reports a click and leaves other keys alone", () => {
    const onChange = vi.fn();
    render(<Tabs tabs={TABS} value="voice" onChange={onChange} idPrefix="c" />);
    fireEvent.keyDown(screen.getByRole("tab", { name: "Голос" }), { key: "a" });
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("tab", { name: "Оформление" }));
    expect(onChange).toHaveBeenCalledWith("look");
  });
});
