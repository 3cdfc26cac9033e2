import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { lazyPart } from "./lazyPart";
import { PartBoundary } from "./PartBoundary";

/** A part whose download the test settles by hand. */
function pendingPart() {
  let settle: {
    resolve: (m: { greeting: string }) => void;
    reject: (e: unknown) => void;
  };
  const download = new Promise<{ greeting: string }>((resolve, reject) => {
    settle = { resolve, reject };
  });
  const load = vi.fn(() => download);
  const part = lazyPart(load);
  function Greeting() {
    return <p>{part.use().greeting}</p>;
  }
  return { part, load, Greeting, settle: settle! };
}

function Crashing(): null {
  throw new Error("boom");
}

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("a part of the page downloaded when first needed", () => {
  it("shows the splash while it downloads, then the part; the download runs once", async () => {
    const { load, Greeting, settle, part } = pendingPart();
    part.prefetch();
    // Rendering inside an awaited act lets the suspended children come back.
    await act(async () => {
      render(
        <PartBoundary>
          <Greeting />
          <Greeting />
        </PartBoundary>,
      );
    });
    expect(screen.getByRole("status")).toHaveTextContent("Загрузка…");
    await act(async () => {
      settle.resolve({ greeting: "Привет" });
      await new Promise((done) => setTimeout(done, 0));
    });
    expect(await screen.findAllByText("Привет")).toHaveLength(2);
    expect(load).toHaveBeenCalledTimes(1);
  });

  it.each([
    {
      what: "a download that failed",
      crashes: false,
      title: "Не удалось загрузить приложение",
      hint: "Часть приложения не загрузилась. Проверьте соединение и обновите страницу.",
    },
    {
      what: "a part that crashed",
      crashes: true,
      title: "В приложении произошла ошибка",
      hint: "Обновите страницу, чтобы продолжить работу.",
    },
  ])(
    "shows $what in Russian with «Обновить»",
    async ({ crashes, title, hint }) => {
      vi.spyOn(console, "error").mockImplementation(() => {});
      const { Greeting, settle } = pendingPart();
      await act(async () => {
        render(
          <PartBoundary>{crashes ? <Crashing /> : <Greeting />}</PartBoundary>,
        );
      });
      if (!crashes)
        await act(async () =>
          settle.reject(
            new TypeError("Failed to fetch dynamically imported module"),
          ),
        );
      const alert = await screen.findByRole("alert");
      expect(alert).toHaveTextContent(title);
      expect(alert).toHaveTextContent(hint);
      expect(
        screen.getByRole("button", { name: "Обновить" }),
      ).toBeInTheDocument();
    },
  );
});
