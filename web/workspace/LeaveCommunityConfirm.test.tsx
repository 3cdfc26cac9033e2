import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../core/api/apiClient";
import { ApiError } from "../core/api/apiError";
import { currentToasts, setToasts } from "../kit/toasts/toastStore";
import { LeaveCommunityConfirm } from "./LeaveCommunityConfirm";

beforeEach(() => setToasts([]));
afterEach(cleanup);

function open(inVoiceHere: boolean, answer: () => Promise<void>) {
  const api = { removeMember: vi.fn(answer) };
  const ws = {
    select: vi.fn(),
    refreshCommunities: vi.fn(() => Promise.resolve([])),
    reportError: vi.fn(),
  };
  const onLeaveVoice = vi.fn();
  const onClose = vi.fn();
  render(
    <LeaveCommunityConfirm
      api={api as unknown as ApiClient}
      ws={ws}
      community={{ id: "c1", name: "Клуб" }}
      meId="me"
      inVoiceHere={inVoiceHere}
      onLeaveVoice={onLeaveVoice}
      onClose={onClose}
    />,
  );
  return { api, ws, onLeaveVoice, onClose };
}

describe("leaving a community", () => {
  it("from another community's call keeps the call and says nothing of it", async () => {
    const { api, ws, onLeaveVoice, onClose } = open(false, () =>
      Promise.resolve(),
    );
    const dialog = screen.getByRole("dialog", { name: "Покинуть «Клуб»?" });
    expect(dialog).toHaveTextContent(
      "Сообщество пропадёт из списка слева. Вернуться можно только по новому приглашению.",
    );
    await userEvent.click(screen.getByRole("button", { name: "Покинуть" }));
    await waitFor(() =>
      expect(currentToasts().map((t) => t.text)).toEqual([
        "Вы вышли из «Клуб»",
      ]),
    );
    expect(api.removeMember).toHaveBeenCalledWith("c1", "me");
    expect(onLeaveVoice).not.toHaveBeenCalled();
    expect(onClose).toHaveBeenCalledOnce();
    expect(ws.select).toHaveBeenCalledWith(null);
    expect(ws.refreshCommunities).toHaveBeenCalledOnce();
  });

  it("a refusal closes the dialog and goes to the error banner; nothing else changes", async () => {
    const refusal = new ApiError(
      "Владелец не может выйти из своего сообщества",
      409,
    );
    const { ws, onLeaveVoice, onClose } = open(true, () =>
      Promise.reject(refusal),
    );
    expect(screen.getByRole("dialog")).toHaveTextContent(
      ", а вы выйдете из голосового канала.",
    );
    await userEvent.click(screen.getByRole("button", { name: "Покинуть" }));
    await waitFor(() => expect(ws.reportError).toHaveBeenCalledWith(refusal));
    expect(onClose).toHaveBeenCalledOnce();
    expect(onLeaveVoice).not.toHaveBeenCalled();
    expect(ws.select).not.toHaveBeenCalled();
    expect(currentToasts()).toEqual([]);
  });
});
