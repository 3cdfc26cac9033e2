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
import { CommunityDialog } from "./CommunityDialog";

afterEach(cleanup);

function open(guest = false) {
  const api = {
    joinInvite: vi.fn(async () => ({ id: "joined" })),
    createCommunity: vi.fn(async () => ({ id: "created" })),
  };
  const onDone = vi.fn();
  render(
    <CommunityDialog
      api={api as unknown as ApiClient}
      me={{ is_guest: guest }}
      onDone={onDone}
      onClose={() => {}}
    />,
  );
  return { api, onDone };
}

const join = (text: string) => {
  fireEvent.change(screen.getByLabelText("Вступить по приглашению"), {
    target: { value: text },
  });
  fireEvent.click(screen.getByRole("button", { name: "Вступить" }));
};

describe("CommunityDialog", () => {
  it.each([
    ["a web link", "https://pelk.example/?invite=Ab12cd&channel=x", "Ab12cd"],
    ["a short link", "https://pelk.example/i/club42", "club42"],
    ["a bare code", "  clubpelk ", "clubpelk"],
  ])("joins by %s", async (_, text, code) => {
    const { api, onDone } = open();
    join(text);
    await waitFor(() => expect(onDone).toHaveBeenCalledWith("joined"));
    expect(api.joinInvite).toHaveBeenCalledWith(code);
  });

  it.each([["abc"], ["a".repeat(17)]])(
    "refuses %s without asking the service",
    (text) => {
      const { api } = open();
      join(text);
      expect(screen.getByRole("alert")).toHaveTextContent(
        "Вставьте ссылку-приглашение или код",
      );
      expect(api.joinInvite).not.toHaveBeenCalled();
    },
  );

  it("creates with the name as typed and shows a refusal in the service's words", async () => {
    const { api, onDone } = open();
    api.createCommunity.mockRejectedValueOnce(
      new ApiError("Слишком много сообществ", 409),
    );
    const name = screen.getByLabelText("Или создать своё");
    fireEvent.change(name, { target: { value: " Наши миксы " } });
    const create = screen.getByRole("button", { name: "Создать" });
    fireEvent.click(create);
    // Busy: a second press while the first call is out sends nothing.
    fireEvent.click(create);
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Слишком много сообществ",
    );
    expect(api.createCommunity).toHaveBeenCalledTimes(1);
    expect(api.createCommunity).toHaveBeenCalledWith(" Наши миксы ");
    fireEvent.click(create);
    await waitFor(() => expect(onDone).toHaveBeenCalledWith("created"));
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("falls back to a fixed text when the failure is not the service's", async () => {
    const { api } = open();
    api.joinInvite.mockRejectedValueOnce(new TypeError("boom"));
    join("clubpelk");
    expect(await screen.findByRole("alert")).toHaveTextContent("Не получилось");
  });

  it("gives a guest only the join form", () => {
    open(true);
    expect(screen.queryByLabelText("Или создать своё")).toBeNull();
    expect(
      screen.getByText("Создавать свои сообщества можно после регистрации."),
    ).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Вступить" })).toBeDisabled();
  });
});
