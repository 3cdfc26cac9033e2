import { fireEvent, screen, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import {
  answer,
  answerCall,
  deferredSearch,
  paletteCases,
  renderPalette,
  serverMessage,
  settle,
} from "./searchPaletteFixture";

describe("SearchPalette: what a query finds and how its rows read", () => {
  paletteCases();

  it("«#нов» lists the channel and Enter hands it over, closing and keeping the query", () => {
    const { api } = deferredSearch();
    const p = renderPalette(api);
    p.type("#нов");
    expect(p.rows()).toEqual(["новостиКлуб"]);
    p.press("Enter");
    expect(p.onClose).toHaveBeenCalled();
    expect(p.onOpen).toHaveBeenCalledWith(
      expect.objectContaining({ kind: "channel", key: "c:news" }),
    );
    expect(JSON.parse(localStorage.getItem("pelk:search:me")!)).toEqual([
      "нов",
    ]);
  });

  it.each(["(", "[a", "\\"])(
    "takes %j as plain text and marks it where it occurs",
    (query) => {
      const { api } = deferredSearch();
      const p = renderPalette(api);
      p.type(`>${query}`);
      const marks = screen
        .getAllByRole("option")
        .map((o) => o.querySelector("mark.search-hit")?.textContent);
      expect(marks).toEqual([query]);
    },
  );

  it("shows names and snippets as text, never as markup", async () => {
    const { api, calls } = deferredSearch();
    const p = renderPalette(api);
    p.type("img");
    settle();
    await answerCall(
      calls[0]!,
      answer(serverMessage("m1", "<b>img</b> & <script>")),
    );
    const options = screen.getAllByRole("option");
    expect(options.map((o) => o.textContent)).toEqual([
      '<img src=x onerror="alert(1)">',
      "Вера: <b>img</b> & <script>#новости, 3 февр.",
    ]);
    expect(
      document.querySelector('img[src="x"], .search b b, script'),
    ).toBeNull();
  });

  it("reads a query typed in the wrong layout in the other one, until told to keep it", () => {
    const { api } = deferredSearch();
    const p = renderPalette(api);
    p.type("ghbdtn");
    expect(p.rows()).toEqual(["приветКлуб"]);
    expect(
      screen.getByText(/Показываем «привет»: похоже, была не та раскладка./),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Искать «ghbdtn»" }));
    expect(p.rows()).toEqual([]);
    expect(screen.queryByText(/не та раскладка/)).toBeNull();
  });

  it("never asks the service for one letter and asks for two in «Сообщения»", () => {
    const { api, search } = deferredSearch();
    const p = renderPalette(api);
    fireEvent.click(screen.getByRole("tab", { name: "Сообщения" }));
    p.type("к");
    settle(1000);
    expect(search).not.toHaveBeenCalled();
    expect(screen.getByRole("status")).toHaveTextContent(
      "Наберите хотя бы две буквы",
    );
  });

  it("shows recent queries on an empty «Всё», puts one back on click and clears them", () => {
    localStorage.setItem("pelk:search:me", JSON.stringify(["вера", "новости"]));
    const { api } = deferredSearch();
    const p = renderPalette(api);
    const recent = screen.getByRole("region", { name: "Недавние" });
    fireEvent.click(within(recent).getByRole("button", { name: "новости" }));
    expect(p.input).toHaveValue("новости");
    p.type("");
    fireEvent.click(
      within(screen.getByRole("region", { name: "Недавние" })).getByRole(
        "button",
        { name: "Очистить" },
      ),
    );
    expect(screen.queryByRole("region", { name: "Недавние" })).toBeNull();
    expect(localStorage.getItem("pelk:search:me")).toBeNull();
  });
});
