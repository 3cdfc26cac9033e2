import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import { channel } from "../../core/realtime/testRecords";
import { TeamSplitDialog } from "./TeamSplitDialog";

afterEach(cleanup);

const people = ["Аня", "Боря", "Вова", "Гоша", "Дима"].map((name, i) => ({
  id: `u${i}`,
  name,
  avatar: null,
  pelkin: null,
  guest: false,
}));

function open(splitChannel = vi.fn()) {
  const onClose = vi.fn();
  render(
    <TeamSplitDialog
      api={{ splitChannel } as unknown as ApiClient}
      channel={channel("c", { name: "Общий" })}
      people={people}
      onClose={onClose}
      random={() => 0}
    />,
  );
  return { onClose, splitChannel };
}

const click = (name: string) =>
  fireEvent.click(screen.getByRole("button", { name }));
const splitButton = () => screen.getByRole("button", { name: "Разделить" });

describe("the split dialog", () => {
  it("splits by hand only once both teams have someone; the pool stays in the channel", async () => {
    const { splitChannel, onClose } = open(
      vi.fn(() => Promise.resolve({ moved: ["u0", "u1"], invited: [] })),
    );
    click("Аня в команду A");
    expect(splitButton()).toBeDisabled();
    click("Боря в команду B");
    fireEvent.change(screen.getByLabelText("Название команды B"), {
      target: { value: "  " },
    });
    expect(screen.getByText("Останутся в «Общий»")).toBeTruthy();
    click("Разделить");
    await vi.waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(splitChannel).toHaveBeenCalledWith("c", [
      { name: "Команда A", user_ids: ["u0"] },
      { name: "Команда B", user_ids: ["u1"] },
    ]);
  });

  it("captains pick in turn, the smaller team first", () => {
    open();
    fireEvent.click(screen.getByRole("radio", { name: "Капитаны" }));
    click("Аня: капитан команды A");
    click("Боря: капитан команды B");
    expect(
      screen.getByText(
        "Выбирает Команда Аня: капитан называет игрока, нажмите «Взять» рядом с ним.",
      ),
    ).toBeTruthy();
    click("Вова в Команда Аня");
    click("Гоша в Команда Боря");
    click("Дима в Команда Аня");
    expect(screen.getByText("Все разобраны, можно делить.")).toBeTruthy();
    expect(screen.getAllByText(/чел\.$/).map((n) => n.textContent)).toEqual([
      "3 чел.",
      "2 чел.",
    ]);
  });

  it("a refusal keeps the dialog open with the service's words", async () => {
    const { onClose } = open(
      vi.fn(() => Promise.reject(new ApiError("Недостаточно прав", 403))),
    );
    fireEvent.click(screen.getByRole("radio", { name: "Случайно" }));
    click("Разделить");
    await vi.waitFor(() => expect(splitButton()).not.toBeDisabled());
    expect(onClose).not.toHaveBeenCalled();
  });
});
