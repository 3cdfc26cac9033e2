import {
  cleanup,
  fireEvent,
  render,
  screen,
  waitFor,
} from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../core/api/apiClient";
import { ApiError } from "../core/api/apiError";
import { NewChannelDialog } from "./NewChannelDialog";

afterEach(cleanup);

function open(initialKind: "voice" | "text" = "voice") {
  const createChannel = vi.fn(async () => ({}));
  const onClose = vi.fn();
  const onError = vi.fn();
  render(
    <NewChannelDialog
      api={{ createChannel } as unknown as ApiClient}
      communityId="c1"
      initialKind={initialKind}
      onClose={onClose}
      onError={onError}
    />,
  );
  return { createChannel, onClose, onError };
}

const type = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
const create = () => screen.getByRole("button", { name: "Создать" });

describe("NewChannelDialog", () => {
  it("creates a voice channel with its limit", async () => {
    const { createChannel, onClose } = open();
    type("Название", "Рейд");
    type("Сколько человек может войти", " 5 ");
    fireEvent.click(create());
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(createChannel).toHaveBeenCalledWith("c1", "Рейд", "voice", 5);
  });

  it("creates a text channel without the limit typed before switching", async () => {
    const { createChannel } = open();
    type("Название", "флуд");
    type("Сколько человек может войти", "501");
    expect(create()).toBeDisabled();
    expect(
      screen.getByText("Число от 1 до 500. Пусто, если без лимита"),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole("radio", { name: "Текстовый" }));
    expect(screen.queryByLabelText("Сколько человек может войти")).toBeNull();
    fireEvent.click(create());
    await waitFor(() =>
      expect(createChannel).toHaveBeenCalledWith("c1", "флуд", "text", 0),
    );
  });

  it("needs a name, and hands a refusal to the workspace's banner unchanged", async () => {
    const { createChannel, onError, onClose } = open("text");
    expect(create()).toBeDisabled();
    type("Название", "   ");
    expect(create()).toBeDisabled();
    const refusal = new ApiError("Недостаточно прав", 403);
    createChannel.mockRejectedValueOnce(refusal);
    type("Название", "новости");
    fireEvent.click(create());
    await waitFor(() => expect(onError).toHaveBeenCalledWith(refusal));
    expect(onClose).not.toHaveBeenCalled();
  });
});
