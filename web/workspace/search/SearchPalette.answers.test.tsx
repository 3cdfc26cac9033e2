import { act, fireEvent, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { ApiError } from "../../core/api/apiError";
import {
  answer,
  answerCall,
  deferredSearch,
  paletteCases,
  renderPalette,
  serverMessage,
  settle,
} from "./searchPaletteFixture";

describe("SearchPalette: the service's answers: late, pending, failed and slow", () => {
  paletteCases();

  it("ignores an answer that comes late for an older query", async () => {
    const { api, calls } = deferredSearch();
    const p = renderPalette(api);
    p.type("ве");
    settle();
    p.type("вер");
    settle();
    expect(calls.map((c) => c.q)).toEqual(["ве", "вер"]);
    await answerCall(calls[0]!, answer(serverMessage("old", "ве старое")));
    expect(p.rows()).toEqual(["Вера@vera"]);
    await answerCall(calls[1]!, answer(serverMessage("new", "вер новое")));
    expect(p.rows()).toEqual(["Вера@vera", "Вера: вер новое#новости, 3 февр."]);
  });

  it("keeps an older answer's rows while the new one is pending, stale and unopenable", async () => {
    const { api, calls } = deferredSearch();
    const p = renderPalette(api);
    p.type("сообщ");
    settle();
    await answerCall(calls[0]!, answer(serverMessage("m1", "сообщение")));
    p.type("сообще");
    expect(p.rows()).toEqual(["Вера: сообщение#новости, 3 февр. !stale"]);
    const stale = screen.getByRole("option");
    expect(stale).toHaveAttribute("aria-disabled", "true");
    p.press("Enter");
    fireEvent.click(stale);
    expect(p.onOpen).not.toHaveBeenCalled();
    expect(p.onClose).not.toHaveBeenCalled();
    settle();
    await answerCall(calls[1]!, answer());
    expect(p.rows()).toEqual([]);
    expect(screen.getByRole("status")).toHaveTextContent(
      "Ничего не нашли по «сообще»",
    );
  });

  it.each([
    [new ApiError("Не найдено", 404), "Поиск на сервере сейчас недоступен"],
    [new ApiError("Сервис перегружен", 503), "Сервис перегружен"],
  ])("a failed search (%s) says %j", async (error, text) => {
    const { api, calls } = deferredSearch();
    renderPalette(api).type("кот");
    settle();
    await act(async () => calls[0]!.reject(error));
    expect(screen.getByRole("status")).toHaveTextContent(text);
  });

  it("says «Ищем…» out loud only after a long wait, and marks the list waiting before", () => {
    const { api } = deferredSearch();
    renderPalette(api).type("кот");
    const status = screen.getByRole("status");
    expect(status).toHaveTextContent("Ищем…");
    expect(status).toHaveClass("visually-hidden");
    expect(screen.getByRole("listbox")).not.toHaveClass("is-waiting");
    settle(200);
    expect(screen.getByRole("listbox")).toHaveClass("is-waiting");
    settle(2300);
    expect(status).not.toHaveClass("visually-hidden");
  });
});
