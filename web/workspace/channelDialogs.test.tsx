import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../core/api/apiClient";
import { ApiError } from "../core/api/apiError";
import { channel } from "../core/realtime/testRecords";
import { DeleteChannelConfirm } from "./DeleteChannelConfirm";
import { RenameChannelDialog } from "./RenameChannelDialog";
import { UserLimitDialog } from "./UserLimitDialog";

afterEach(cleanup);

function setup(updateChannel = vi.fn(() => Promise.resolve())) {
  const api = { updateChannel } as unknown as ApiClient;
  return { api, updateChannel, onClose: vi.fn(), onError: vi.fn() };
}
const save = () => screen.getByRole("button", { name: "Сохранить" });

describe("RenameChannelDialog", () => {
  const general = channel("v1", { name: "Общий" });
  function renameWith(env: ReturnType<typeof setup>) {
    render(
      <RenameChannelDialog
        api={env.api}
        channel={general}
        onClose={env.onClose}
        onError={env.onError}
      />,
    );
    return env;
  }

  it("starts on the old name, selected; the same name sends nothing", async () => {
    const { updateChannel, onClose } = renameWith(setup());
    const field = screen.getByLabelText("Название") as HTMLInputElement;
    expect(field).toHaveFocus();
    expect([field.selectionStart, field.selectionEnd]).toEqual([0, 5]);
    await userEvent.click(save());
    expect(updateChannel).not.toHaveBeenCalled();
    expect(onClose).toHaveBeenCalled();
  });

  it("sends a new trimmed name; blank cannot be saved; a failure stays open", async () => {
    const failure = new ApiError("Недостаточно прав", 403);
    const { updateChannel, onClose, onError } = renameWith(
      setup(vi.fn(() => Promise.reject(failure))),
    );
    const field = screen.getByLabelText("Название");
    await userEvent.clear(field);
    expect(save()).toBeDisabled();
    await userEvent.type(field, "  Болталка {Enter}");
    expect(updateChannel).toHaveBeenCalledWith("v1", { name: "Болталка" });
    expect(onError).toHaveBeenCalledWith(failure);
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe("UserLimitDialog", () => {
  it.each([
    ["", 5, { user_limit: 0 }],
    ["12", 0, { user_limit: 12 }],
  ])("%j over a limit of %i sends %j", async (typed, limit, body) => {
    const { api, updateChannel, onClose, onError } = setup();
    render(
      <UserLimitDialog
        api={api}
        channel={channel("v1", { name: "Общий", user_limit: limit })}
        onClose={onClose}
        onError={onError}
      />,
    );
    expect(
      screen.getByRole("dialog", { name: "Лимит людей в «Общий»" }),
    ).toBeVisible();
    const field = screen.getByLabelText("Сколько человек может войти");
    await userEvent.clear(field);
    if (typed) await userEvent.type(field, typed);
    await userEvent.click(save());
    expect(updateChannel).toHaveBeenCalledWith("v1", body);
    expect(onClose).toHaveBeenCalled();
  });

  it("an unchanged limit just closes; an invalid one cannot be saved", async () => {
    const { api, updateChannel, onClose, onError } = setup();
    render(
      <UserLimitDialog
        api={api}
        channel={channel("v1", { user_limit: 5 })}
        onClose={onClose}
        onError={onError}
      />,
    );
    const field = screen.getByLabelText("Сколько человек может войти");
    expect(field).toHaveValue("5");
    await userEvent.clear(field);
    await userEvent.type(field, "501");
    expect(save()).toBeDisabled();
    await userEvent.clear(field);
    await userEvent.type(field, "5");
    await userEvent.click(save());
    expect(updateChannel).not.toHaveBeenCalled();
    expect(onClose).toHaveBeenCalled();
  });
});

describe("DeleteChannelConfirm", () => {
  it.each([
    ["closes and deletes the channel", Promise.resolve(), false],
    ["reports a refused deletion once it has closed", null, true],
  ])("%s", async (_, answer, refused) => {
    const failure = new ApiError("Недостаточно прав", 403);
    const deleteChannel = vi.fn(() => answer ?? Promise.reject(failure));
    const onClose = vi.fn();
    const onError = vi.fn();
    render(
      <DeleteChannelConfirm
        api={{ deleteChannel } as unknown as ApiClient}
        channel={channel("v1", { name: "Общий" })}
        onClose={onClose}
        onError={onError}
      />,
    );
    await userEvent.click(screen.getByRole("button", { name: "Удалить" }));
    expect(onClose).toHaveBeenCalledOnce();
    expect(deleteChannel).toHaveBeenCalledWith("v1");
    await vi.waitFor(() =>
      expect(onError.mock.calls).toEqual(refused ? [[failure]] : []),
    );
  });

  it("sends nothing when cancelled", async () => {
    const deleteChannel = vi.fn();
    const onClose = vi.fn();
    render(
      <DeleteChannelConfirm
        api={{ deleteChannel } as unknown as ApiClient}
        channel={channel("t1", { name: "чат", kind: "text" })}
        onClose={onClose}
        onError={vi.fn()}
      />,
    );
    await userEvent.click(screen.getByRole("button", { name: "Отмена" }));
    expect(onClose).toHaveBeenCalledOnce();
    expect(deleteChannel).not.toHaveBeenCalled();
  });
});
