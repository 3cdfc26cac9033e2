import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import { user } from "../../core/realtime/testRecords";
import type { Profile } from "../../core/records/social";
import type { Social } from "../socialTypes";
import { AddFriendDialog } from "./AddFriendDialog";
import { LOOKUP_DELAY_MS } from "./useProfileLookup";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const profile = (handle: string, over: Partial<Profile> = {}): Profile => ({
  user: user(handle, { display_name: handle.toUpperCase(), handle }),
  about: "",
  banner_color: null,
  banner_url: null,
  steam: null,
  presence: "online",
  presence_since: null,
  activity: null,
  friendship: "none",
  blocked: false,
  can_dm: true,
  dm_problem: null,
  can_friend: true,
  ...over,
});

function open(profileByHandle: (handle: string) => Promise<Profile>) {
  const lookup = vi.fn(profileByHandle);
  const api = { profileByHandle: lookup, base: "" } as unknown as ApiClient;
  const addFriend = vi.fn(async () => {});
  render(
    <AddFriendDialog
      api={api}
      me={{ handle: "me" }}
      social={{ friends: null, addFriend } as unknown as Social}
      onClose={() => {}}
    />,
  );
  const type = async (text: string) => {
    fireEvent.change(screen.getByLabelText("Ник или ссылка на профиль"), {
      target: { value: text },
    });
    await act(async () => vi.advanceTimersByTime(LOOKUP_DELAY_MS));
  };
  return { lookup, addFriend, type };
}

const result = () => screen.getByRole("status");
const sendButton = (name: string) => screen.getByRole("button", { name });

describe("AddFriendDialog", () => {
  it("looks up a pasted profile link's handle, and asks nothing for one character", async () => {
    const { lookup, type } = open(async (h) => profile(h));
    await type("a");
    expect(screen.queryByRole("status")).toBeNull();
    await type("https://pelk.example/?u=@Anna");
    expect(lookup.mock.calls).toEqual([["anna"]]);
    expect(result()).toHaveTextContent("ANNA@anna");
    expect(sendButton("Отправить заявку")).toBeEnabled();
  });

  it("ignores an answer about a handle the field no longer holds", async () => {
    const answers: Record<string, (p: Profile) => void> = {};
    const { type } = open(
      (h) => new Promise<Profile>((resolve) => (answers[h] = resolve)),
    );
    await type("anna");
    await type("boris");
    await act(async () => answers.anna!(profile("anna")));
    expect(result()).toHaveTextContent("Ищем…");
    await act(async () => answers.boris!(profile("boris")));
    expect(result()).toHaveTextContent("BORIS");
    // The older lookup asked again and answering last does not replace it either.
    await type("anna");
    await type("boris");
    await act(async () => answers.boris!(profile("boris")));
    await act(async () => answers.anna!(profile("anna")));
    expect(result()).toHaveTextContent("BORIS");
  });

  it.each([
    [new ApiError("нет", 404), "Такого ника нет"],
    [new ApiError("сбой", 500), "Не получилось найти"],
  ])("shows a failed lookup (%s) as %j", async (error, text) => {
    const { type } = open(() => Promise.reject(error));
    await type("anna");
    expect(result()).toHaveTextContent(text);
    expect(sendButton("Отправить заявку")).toBeDisabled();
  });

  it("offers to accept a person who already asked, and sends it as a request", async () => {
    const { type, addFriend } = open(async (h) =>
      profile(h, { friendship: "incoming", can_friend: false }),
    );
    await type("anna");
    expect(result()).toHaveTextContent("Уже позвал вас");
    await act(async () => fireEvent.click(sendButton("Принять заявку")));
    expect(addFriend).toHaveBeenCalledWith({ user_id: "anna" });
  });
});
