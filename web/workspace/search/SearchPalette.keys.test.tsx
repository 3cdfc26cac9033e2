import { act, cleanup, fireEvent, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { applyDesign } from "../../kit";
import {
  actions,
  deferredSearch,
  paletteCases,
  renderPalette,
} from "./searchPaletteFixture";

describe("SearchPalette: moving with the keys and the pointer, keeping and giving back the focus", () => {
  paletteCases();

  it("moves between tabs with Tab, dropping a prefix of another scope", () => {
    const { api } = deferredSearch();
    const p = renderPalette(api);
    p.type("#ве");
    p.press("Tab");
    expect(screen.getByRole("tab", { selected: true })).toHaveTextContent(
      "Люди",
    );
    expect(p.input).toHaveValue("ве");
    expect(p.rows()).toEqual(["Вера@vera"]);
    p.press("Tab", { shiftKey: true });
    p.press("Tab", { shiftKey: true });
    expect(screen.getByRole("tab", { selected: true })).toHaveTextContent(
      "Всё",
    );
    p.press("Tab", { shiftKey: true });
    expect(screen.getByRole("tab", { selected: true })).toHaveTextContent(
      "Действия",
    );
  });

  it("walks the rows with the arrows, wrapping, and runs an action", () => {
    const { api } = deferredSearch();
    const p = renderPalette(api);
    expect(p.rows()).toEqual([
      "Настройки",
      "Звук (тише) [a] \\ путьCtrlShiftB",
    ]);
    const selected = () =>
      screen.getByRole("option", { selected: true }).textContent;
    expect(selected()).toBe("Настройки");
    p.press("ArrowUp");
    expect(selected()).toMatch(/^Звук/);
    p.press("ArrowDown");
    expect(selected()).toBe("Настройки");
    p.press("Enter");
    expect(actions[0]!.run).toHaveBeenCalled();
    expect(p.onOpen).not.toHaveBeenCalled();
    expect(localStorage.getItem("pelk:search:me")).toBeNull();
  });

  it("selects the row under the pointer", () => {
    const { api } = deferredSearch();
    renderPalette(api);
    fireEvent.mouseMove(screen.getAllByRole("option")[1]!);
    expect(screen.getByRole("option", { selected: true })).toHaveTextContent(
      /^Звук/,
    );
  });

  it("slides the trial design's highlight between rows, but jumps when placed, on new rows and on a held key", () => {
    applyDesign("v2-light");
    try {
      const { api } = deferredSearch();
      const p = renderPalette(api);
      const pick = () => document.querySelector(".search-pick")!;
      expect(pick()).toHaveClass("is-instant");
      p.press("ArrowDown");
      expect(pick()).not.toHaveClass("is-instant");
      p.press("ArrowDown", { repeat: true });
      expect(pick()).toHaveClass("is-instant");
      fireEvent.keyUp(p.input, { key: "ArrowDown" });
      p.press("ArrowDown");
      expect(pick()).not.toHaveClass("is-instant");
      p.type("Звук");
      expect(pick()).toHaveClass("is-instant");
    } finally {
      applyDesign("classic");
    }
  });

  it("keeps the focus while open and gives it back to where it was when closed", () => {
    const before = document.body.appendChild(document.createElement("button"));
    const behind = document.body.appendChild(
      document.createElement("textarea"),
    );
    before.focus();
    const { api } = deferredSearch();
    const p = renderPalette(api);
    expect(p.input).toHaveFocus();
    act(() => behind.focus());
    expect(p.input).toHaveFocus();
    cleanup();
    expect(before).toHaveFocus();
    before.remove();
    behind.remove();
  });

  it("closes on Escape and on a press on the backdrop, not inside", () => {
    const { api } = deferredSearch();
    const p = renderPalette(api);
    fireEvent.mouseDown(screen.getByRole("dialog", { name: "Поиск" }));
    expect(p.onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(document.querySelector(".search-backdrop")!);
    p.press("Escape");
    expect(p.onClose).toHaveBeenCalledTimes(2);
  });
});
