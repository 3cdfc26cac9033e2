import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Blob as NodeBlob, File as NodeFile } from "node:buffer";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../api/apiClient";
import { ApiError } from "../api/apiError";
import { currentToasts, dismissToast } from "../../kit/toasts/toastStore";
import { FeedbackDialog } from "./FeedbackDialog";
import type { FeedbackSources } from "./feedbackTypes";

const sources = (over: Partial<FeedbackSources> = {}): FeedbackSources => ({
  appVersion: "0.22.1",
  platform: "web",
  apiBase: "http://127.0.0.1:1",
  user: { id: "u1", handle: "vera", guest: false },
  location: () => ({
    communityId: null,
    view: "text",
    inVoice: false,
    voiceChannelId: null,
    voiceState: "disconnected",
  }),
  eventsConnected: () => true,
  voice: async () => ({ connected: false }),
  hotkeys: () => ({}),
  previousRun: null,
  shellJournal: async () => null,
  ...over,
});

function mount(
  sendFeedback: (blob: Blob) => Promise<{ id: number }>,
  over: Partial<FeedbackSources> = {},
) {
  const api = { sendFeedback: vi.fn(sendFeedback) };
  render(
    <FeedbackDialog
      api={api as unknown as ApiClient}
      sources={sources(over)}
      recorder={{ available: false, record: vi.fn() }}
      retro={{ enabled: false, snapshot: null, onEnable: vi.fn() }}
      initialCategory={null}
      onClose={vi.fn()}
    />,
  );
  return api;
}

const user = () => userEvent.setup();
const sendButton = () => screen.getByRole("button", { name: "Отправить" });
const toastTexts = () => currentToasts().map((t) => t.text);

async function fill(category: string, text: string) {
  await user().click(screen.getByRole("radio", { name: category }));
  await user().type(screen.getByLabelText("Опишите в двух словах"), text);
}

beforeEach(() => {
  vi.stubGlobal("Blob", NodeBlob);
  vi.stubGlobal("File", NodeFile);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  for (const t of currentToasts()) dismissToast(t.id);
});

describe("the report form", () => {
  it("sends only with a category and a description of at least 3 characters", async () => {
    mount(async () => ({ id: 7 }));
    expect(sendButton()).toBeDisabled();
    await fill("Другое", "ab");
    expect(sendButton()).toBeDisabled();
    await user().type(screen.getByLabelText("Опишите в двух словах"), "c");
    expect(sendButton()).toBeEnabled();
    await user().click(sendButton());
    expect(
      await screen.findByText(
        "Получили отчёт #7. Разберёмся и напишем, что с ним стало.",
      ),
    ).toBeInTheDocument();
  });

  it("takes files in order up to three and refuses one over 10 MB", async () => {
    mount(async () => ({ id: 1 }));
    await fill("Другое", "скрины");
    const picker =
      document.querySelector<HTMLInputElement>('input[type="file"]')!;
    const big = new NodeFile([new Uint8Array(10485761)], "big.mp4", {
      type: "video/mp4",
    });
    const small = (name: string) =>
      new NodeFile(["x"], name, { type: "image/png" });
    await user().upload(picker, [
      small("a.png"),
      big as unknown as File,
      small("b.png"),
      small("c.png"),
      small("d.png"),
    ] as File[]);
    expect(toastTexts()).toContain("«big.mp4» больше 10 МБ, не приложим");
    expect(
      screen
        .getAllByRole("button", { name: /^Убрать / })
        .map((b) => b.getAttribute("aria-label")),
    ).toEqual(["Убрать a.png", "Убрать b.png", "Убрать c.png"]);
    expect(screen.queryByRole("button", { name: "Приложить файл" })).toBeNull();
  });

  it("a failed upload keeps the archive for saving and sends it again on retry", async () => {
    const answers = [
      () => Promise.reject(new ApiError("Сервер недоступен", 503)),
      () => Promise.resolve({ id: 9 }),
    ];
    const api = mount(() => answers.shift()!());
    await fill("Идея или пожелание", "тёмная тема");
    await user().click(sendButton());
    expect(await screen.findByText("Сервер недоступен")).toBeInTheDocument();
    expect(
      screen.getByRole("button", { name: "Сохранить архив" }),
    ).toBeInTheDocument();
    await user().click(
      screen.getByRole("button", { name: "Попробовать ещё раз" }),
    );
    expect(await screen.findByText(/Получили отчёт #9\./)).toBeInTheDocument();
    expect(api.sendFeedback).toHaveBeenCalledTimes(2);
  });

  it("a report that cannot be packed returns to the form with the reason", async () => {
    const api = mount(async () => ({ id: 1 }), {
      location: () => {
        throw new Error("Нет данных о странице");
      },
    });
    await fill("Другое", "что-то");
    await user().click(sendButton());
    await act(async () => {});
    expect(toastTexts()).toContain("Нет данных о странице");
    expect(sendButton()).toBeEnabled();
    expect(api.sendFeedback).not.toHaveBeenCalled();
  });
});
