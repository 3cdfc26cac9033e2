import { act, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";

// The store lives for the page; each test gets a fresh page's worth of it.
beforeEach(() => {
  vi.resetModules();
});

describe("the outdated store", () => {
  it.each([
    ["a text is stored", ["Обновитесь"], "Обновитесь"],
    [
      "no text gives the default",
      [undefined],
      "Эта версия pelk устарела. Обновите приложение.",
    ],
    ["an empty text keeps the stored one", ["Обновитесь", ""], "Обновитесь"],
    [
      "a newer text replaces it",
      ["Обновитесь", "Срочно обновитесь"],
      "Срочно обновитесь",
    ],
  ])("%s", async (_, calls, expected) => {
    const store = await import("./outdated");
    for (const text of calls) store.setClientOutdated(text);
    expect(store.getClientOutdated()).toBe(expected);
  });

  it("calls listeners only on a change", async () => {
    const store = await import("./outdated");
    const listener = vi.fn();
    store.subscribeClientOutdated(listener);
    store.setClientOutdated("A");
    store.setClientOutdated("A");
    store.setClientOutdated();
    expect(listener).toHaveBeenCalledTimes(1);
  });

  it("useClientOutdated re-renders its component", async () => {
    const store = await import("./outdated");
    const { useClientOutdated } = await import("./useClientOutdated");
    function Probe() {
      return <p>{useClientOutdated() ?? "актуально"}</p>;
    }
    render(<Probe />);
    expect(screen.getByText("актуально")).toBeInTheDocument();
    act(() => store.setClientOutdated("Обновитесь"));
    expect(screen.getByText("Обновитесь")).toBeInTheDocument();
  });
});
