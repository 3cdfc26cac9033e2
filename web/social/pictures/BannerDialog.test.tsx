import {
  cleanup,
  fireEvent,
  render,
  screen,
  waitFor,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import { currentToasts, setToasts } from "../../kit/toasts/toastStore";
import { BannerDialog } from "./BannerDialog";

vi.mock("./averageColor", () => ({ averageColor: vi.fn() }));
const { averageColor } = await import("./averageColor");

const me = {
  id: "u1",
  display_name: "Анна",
  avatar_url: "https://pelk.test/api/pictures/clear",
  pelkin: null,
  is_guest: false,
  banner_color: "#1f7a6b",
  banner_url: null,
} as Me;

function open(who: Me, api: Partial<ApiClient> = {}) {
  const onMe = vi.fn();
  const onClose = vi.fn();
  render(
    <BannerDialog
      api={api as ApiClient}
      me={who}
      onMe={onMe}
      onClose={onClose}
    />,
  );
  return { onMe, onClose };
}

const hex = () => screen.getByRole("textbox", { name: "Свой цвет, hex" });
const checked = () =>
  screen
    .getAllByRole("radio")
    .filter((radio) => radio.getAttribute("aria-checked") === "true")
    .map((radio) => radio.getAttribute("aria-label"));

beforeEach(() => setToasts([]));
afterEach(() => {
  cleanup();
  vi.mocked(averageColor).mockReset();
});

describe("banner dialog, colour tab", () => {
  it.each([
    ["2A6FD6", "#2A6FD6", ["Синий"], true],
    ["#8a5a2b", "#8A5A2B", ["Сироп"], true],
    ["123abc", "#123ABC", [], true],
    ["12", "#12", [], false],
  ])(
    "typing «%s» shows «%s», checks %j and allows saving: %s",
    (typed, shown, presets, valid) => {
      open(me);
      fireEvent.change(hex(), { target: { value: typed } });
      expect(hex()).toHaveValue(shown);
      expect(checked()).toEqual(presets);
      expect(screen.getByRole("button", { name: "Сохранить" })).toHaveProperty(
        "disabled",
        !valid,
      );
    },
  );

  it("opens on the colour the card has, or on the picture tab when it has a picture", () => {
    open(me);
    expect(checked()).toEqual(["Бирюзовый"]);
    expect(screen.getByRole("tab", { name: "Цвет" })).toHaveAttribute(
      "aria-selected",
      "true",
    );
  });

  it("a fully transparent avatar gives no colour: the failure is toasted and the colour stays", async () => {
    vi.mocked(averageColor).mockResolvedValue(null);
    open(me);
    fireEvent.click(
      screen.getByRole("button", { name: "Взять цвет из аватара" }),
    );
    await waitFor(() =>
      expect(currentToasts().map((t) => t.text)).toEqual([
        "Не получилось взять цвет из этого аватара",
      ]),
    );
    expect(averageColor).toHaveBeenCalledWith(me.avatar_url);
    expect(hex()).toHaveValue("#1F7A6B");
  });

  it("a colour taken from the avatar is shown and checked like a typed one", async () => {
    vi.mocked(averageColor).mockResolvedValue("#2a6fd6");
    open(me);
    fireEvent.click(
      screen.getByRole("button", { name: "Взять цвет из аватара" }),
    );
    await waitFor(() => expect(hex()).toHaveValue("#2A6FD6"));
    expect(checked()).toEqual(["Синий"]);
  });

  it("a colour saved over a banner picture removes the picture first, then stores the colour", async () => {
    const calls: string[] = [];
    const saved = { ...me, banner_color: "#a8403a" };
    const api = {
      deleteBanner: vi.fn(async () => {
        calls.push("deleteBanner");
        return { ...me, banner_url: null };
      }),
      updateProfile: vi.fn(async () => {
        calls.push("updateProfile");
        return saved;
      }),
    };
    const { onMe, onClose } = open(
      { ...me, banner_url: "https://pelk.test/api/pictures/b" },
      api,
    );
    fireEvent.click(screen.getByRole("tab", { name: "Цвет" }));
    expect(
      screen.getByText("Сейчас у вас картинка, с цветом она уберётся."),
    ).toBeTruthy();
    fireEvent.click(screen.getByRole("radio", { name: "Красный" }));
    fireEvent.click(screen.getByRole("button", { name: "Сохранить" }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(calls).toEqual(["deleteBanner", "updateProfile"]);
    expect(api.updateProfile).toHaveBeenCalledWith({ banner_color: "#a8403a" });
    expect(onMe).toHaveBeenLastCalledWith(saved);
    expect(currentToasts().map((t) => t.text)).toEqual([
      "Фон карточки сохранён",
    ]);
  });
});

describe("banner dialog, picture tab", () => {
  it("with a picture it opens here and offers to remove it; removing closes the dialog", async () => {
    const cleared = { ...me, banner_url: null };
    const api = { deleteBanner: vi.fn(async () => cleared) };
    const { onMe, onClose } = open(
      { ...me, banner_url: "https://pelk.test/api/pictures/b" },
      api,
    );
    expect(screen.getByRole("tab", { name: "Картинка" })).toHaveAttribute(
      "aria-selected",
      "true",
    );
    expect(screen.getByRole("button", { name: "Сохранить" })).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Убрать картинку" }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(onMe).toHaveBeenCalledWith(cleared);
    expect(currentToasts().map((t) => t.text)).toEqual(["Картинка убрана"]);
  });

  it("without a picture it offers to choose one and names the size kept", () => {
    open(me);
    fireEvent.click(screen.getByRole("tab", { name: "Картинка" }));
    expect(
      screen.getByRole("button", { name: /Выбрать картинку…/ }),
    ).toBeTruthy();
    expect(
      screen.queryByRole("button", { name: "Убрать картинку" }),
    ).toBeNull();
    expect(screen.getByText(/Сохраним полосу 680×240/)).toBeTruthy();
  });
});

describe("the current banner picture", () => {
  it("an address with a quote cannot end the url() and add rules of its own", () => {
    open({
      ...me,
      banner_url: 'https://pelk.test/b.png") , url("https://evil.test/x.png',
    });
    const current = screen.getByRole("button", { name: "Другая картинка…" });
    expect(current.style.backgroundImage).toBe(
      'url("https://pelk.test/b.png%22) , url(%22https://evil.test/x.png")',
    );
  });
});
