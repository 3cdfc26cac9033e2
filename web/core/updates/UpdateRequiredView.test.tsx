import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { UpdateRequiredView, type ForcedPhase } from "./UpdateRequiredView";

afterEach(cleanup);

function show(
  over: Partial<{
    phase: ForcedPhase;
    percent: number | null;
    desktop: boolean;
    store: boolean;
    channelKnown: boolean;
  }> = {},
) {
  const onUpdate = vi.fn();
  render(
    <UpdateRequiredView
      message="Эта версия pelk устарела."
      phase="idle"
      percent={null}
      error={null}
      desktop
      store={false}
      channelKnown
      onUpdate={onUpdate}
      {...over}
    />,
  );
  const button = screen.getByRole("button");
  return { onUpdate, button };
}

describe("the forced-update view", () => {
  it.each([
    ["the web version", { desktop: false }, "Обновить страницу", false],
    ["a Store copy", { store: true }, "Открыть Microsoft Store", false],
    ["a desktop copy at rest", {}, "Обновить", false],
    ["while looking", { phase: "checking" as const }, "Ищем обновление", true],
    [
      "while downloading without a size",
      { phase: "downloading" as const },
      "Скачиваем",
      true,
    ],
    [
      "while downloading with one",
      { phase: "downloading" as const, percent: 42 },
      "Скачиваем 42%",
      true,
    ],
    [
      "while installing",
      { phase: "installing" as const },
      "Устанавливаем",
      true,
    ],
  ])(
    "%s: the button reads its text and is busy or not",
    (_, over, text, busy) => {
      const { button, onUpdate } = show(over);
      expect(button).toHaveTextContent(text);
      expect(button).toHaveAttribute("aria-busy", String(busy));
      fireEvent.click(button);
      // A busy button ignores presses: one update at a time.
      expect(onUpdate).toHaveBeenCalledTimes(busy ? 0 : 1);
      expect(screen.queryByRole("progressbar") !== null).toBe(
        "phase" in over && over.phase === "downloading",
      );
    },
  );

  it("names the Store way only for a Store copy", () => {
    show({ store: true });
    expect(
      screen.getByRole("alertdialog", { name: "Нужно обновить pelk" }),
    ).toHaveAccessibleDescription(
      "Эта версия pelk устарела. pelk из Microsoft Store обновляется через магазин: нажмите «Обновить» на его странице.",
    );
  });

  it("waits with the button until the shell has said how this copy updates", () => {
    const { button, onUpdate } = show({ channelKnown: false });
    expect(button).toBeDisabled();
    fireEvent.click(button);
    expect(onUpdate).not.toHaveBeenCalled();
  });

  it("announces the download, else the busy button's text", () => {
    show({ phase: "downloading", percent: 5 });
    expect(document.querySelector("[aria-live]")).toHaveTextContent(
      "Скачиваем обновление",
    );
    cleanup();
    show({ phase: "installing" });
    expect(document.querySelector("[aria-live]")).toHaveTextContent(
      "Устанавливаем",
    );
  });
});
