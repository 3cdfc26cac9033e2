import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../core/api/apiClient";
import { ApiError } from "../core/api/apiError";
import { InviteDialog } from "./InviteDialog";

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const channel = { id: "0190aaaa-0000-7000-8000-000000000001", name: "Общий" };

function fakeApi(codes: string[]) {
  const createInvite = vi.fn(async () => ({ code: codes.shift() ?? "zzzz" }));
  return {
    createInvite,
    base: "https://pelk.example",
  } as unknown as ApiClient & {
    createInvite: typeof createInvite;
  };
}

const openDialog = (api: ApiClient, withChannel = true) =>
  render(
    <StrictMode>
      <InviteDialog
        api={api}
        communityId="c1"
        channel={withChannel ? channel : null}
        onClose={() => {}}
      />
    </StrictMode>,
  );

describe("InviteDialog", () => {
  it("makes one invite per opening, even when mounted twice in development", async () => {
    const api = fakeApi(["first1", "second2"]);
    openDialog(api);
    expect(await screen.findByText("first1")).toBeInTheDocument();
    cleanup();
    openDialog(api);
    expect(await screen.findByText("second2")).toBeInTheDocument();
    expect(api.createInvite).toHaveBeenCalledTimes(2);
    expect(api.createInvite).toHaveBeenCalledWith("c1");
  });

  it("leads into the channel until switched to the community", async () => {
    const api = fakeApi(["code42"]);
    openDialog(api);
    const link = (await screen.findByLabelText(
      "Ссылка-приглашение",
    )) as HTMLInputElement;
    expect(
      screen.getByRole("dialog", { name: "Пригласить в «Общий»" }),
    ).toBeInTheDocument();
    expect(link.value).toBe(
      `https://pelk.example/?invite=code42&channel=${channel.id}`,
    );
    fireEvent.click(screen.getByRole("radio", { name: "В сообщество" }));
    expect(link.value).toBe("https://pelk.example/?invite=code42");
    expect(
      screen.getByRole("dialog", { name: "Пригласить в сообщество" }),
    ).toBeInTheDocument();
  });

  it("marks the link copied, and clears the mark when the target changes", async () => {
    const writeText = vi.fn(async () => {});
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    openDialog(fakeApi(["code42"]));
    await screen.findByText("code42");
    await act(async () => {
      fireEvent.click(
        screen.getAllByRole("button", { name: "Скопировать ссылку" })[1],
      );
    });
    expect(writeText).toHaveBeenCalledWith(
      expect.stringContaining("invite=code42&channel="),
    );
    expect(
      screen.getByRole("button", { name: "Скопировано" }),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole("radio", { name: "В сообщество" }));
    expect(screen.queryByRole("button", { name: "Скопировано" })).toBeNull();
  });

  it("shows a failed invite in the service's words", async () => {
    const api = fakeApi([]);
    api.createInvite.mockRejectedValueOnce(
      new ApiError("Недостаточно прав", 403),
    );
    openDialog(api, false);
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Недостаточно прав",
    );
    expect(screen.queryByRole("radiogroup", { name: "Куда звать" })).toBeNull();
  });
});
