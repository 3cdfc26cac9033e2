import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { MenuItem } from "../../kit";
import { ParticipantTiles } from "./ParticipantTiles";
import { stageRoom } from "./testStage";
import type { StageParticipant } from "./tileState";

afterEach(cleanup);

const room = stageRoom;

function show(
  participants: StageParticipant[],
  extra: () => readonly MenuItem[] = () => [],
) {
  return render(
    <ParticipantTiles
      participants={participants}
      people={new Map()}
      onVolume={() => {}}
      extraMenu={extra}
    />,
  );
}

describe("the tiles of a voice room", () => {
  it("shows a crowd of 17 as a searchable list with nobody speaking now", () => {
    show(room(17));
    expect(screen.getByText("Говорят сейчас · 0")).toBeInTheDocument();
    expect(screen.getByText("Сейчас никто не говорит.")).toBeInTheDocument();
    expect(screen.getByText("Все 17")).toBeInTheDocument();
    fireEvent.change(screen.getByPlaceholderText("Найти в канале"), {
      target: { value: "участник 1" },
    });
    // 1 and 10..16
    expect(screen.getAllByRole("button", { pressed: false })).toHaveLength(8);
    fireEvent.change(screen.getByPlaceholderText("Найти в канале"), {
      target: { value: "никто" },
    });
    expect(screen.getByText("Никого не нашли.")).toBeInTheDocument();
  });

  it("gives a dozen compact cells that open their details and close them again", () => {
    show(room(10));
    const cell = screen.getByRole("button", { name: "Участник 3" });
    fireEvent.click(cell);
    expect(cell).toHaveAttribute("aria-pressed", "true");
    expect(document.querySelector(".tile-details")).toHaveTextContent(
      "Участник 3",
    );
    fireEvent.click(screen.getByRole("button", { name: "Закрыть" }));
    expect(document.querySelector(".tile-details")).toBeNull();
  });

  it("opens no menu on one's own tile without extras, only keeps the browser's away", () => {
    show(room(2));
    const own = document.querySelector('[data-identity="u0"]')!;
    const event = new MouseEvent("contextmenu", {
      bubbles: true,
      cancelable: true,
    });
    own.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("offers a volume row for another person and ends with the moderator's items", () => {
    show(
      room(2),
      vi.fn(() => [{ label: "Отключить от голоса", onSelect: () => {} }]),
    );
    fireEvent.click(
      screen.getByRole("button", { name: "Действия: Участник 1" }),
    );
    const menu = screen.getByRole("menu");
    expect(menu).toHaveTextContent("Участник 1");
    expect(
      screen.getByRole("menuitem", { name: "Отключить от голоса" }),
    ).toBeInTheDocument();
    expect(
      screen.queryByRole("menuitem", { name: "Громкость 100%" }),
    ).toBeNull();
  });
});
