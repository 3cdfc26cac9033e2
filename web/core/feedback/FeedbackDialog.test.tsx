import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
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

type DialogProps = Parameters<typeof FeedbackDialog>[0];

function mount(
  sendFeedback: (blob: Blob) => Promise<{ id: number }>,
  over: Partial<FeedbackSources> = {},
  props: Partial<
    Pick<DialogProps, "recorder" | "retro" | "initialCategory">
  > = {},
) {
  const api = { sendFeedback: vi.fn(sendFeedback) };
  const view = render(
    <FeedbackDialog
      api={api as unknown as ApiClient}
      sources={sources(over)}
      recorder={{ available: false, record: vi.fn() }}
      retro={{ enabled: false, snapshot: null, onEnable: vi.fn() }}
      initialCategory={null}
      onClose={vi.fn()}
      {...props}
    />,
  );
  return Object.assign(api, { unmount: view.unmount });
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

describe("an archive over 64 MB", () => {
  it("is not uploaded but kept for saving, and the report can be made smaller", async () => {
    const big = new Uint8Array(60 * 1048576);
    const api = mount(
      async () => ({ id: 1 }),
      {},
      {
        initialCategory: "voice",
        recorder: {
          available: true,
          record: async () => ({ fileName: "report.zip", data: big }),
        },
      },
    );
    await user().type(screen.getByLabelText("Опишите в двух словах"), "хрипит");
    await user().click(
      screen.getByRole("button", { name: "Записать звук, 30 с" }),
    );
    await screen.findByText("Звук записан: 60.0 МБ");
    const picker =
      document.querySelector<HTMLInputElement>('input[type="file"]')!;
    await user().upload(
      picker,
      new NodeFile([new Uint8Array(10 * 1048576)], "clip.mp4", {
        type: "video/mp4",
      }) as unknown as File,
    );
    await user().click(sendButton());
    expect(
      await screen.findByText(
        "Архив больше 64 МБ, такой не отправить. Сохраните его или уберите часть файлов или запись.",
        {},
        { timeout: 10_000 },
      ),
    ).toBeInTheDocument();
    expect(api.sendFeedback).not.toHaveBeenCalled();
    expect(
      screen.getByRole("button", { name: "Сохранить архив" }),
    ).toBeInTheDocument();
    // Sending the same archive again cannot help; the way on is the form as it was.
    expect(
      screen.queryByRole("button", { name: "Попробовать ещё раз" }),
    ).toBeNull();
    await user().click(screen.getByRole("button", { name: "Изменить отчёт" }));
    expect(screen.getByLabelText("Опишите в двух словах")).toHaveValue(
      "хрипит",
    );
    expect(
      screen.getByRole("button", { name: "Убрать clip.mp4" }),
    ).toBeInTheDocument();
  });
});

// A recorder the test ends: it resolves with what it has when the signal aborts, as the
// voice engine's does, or when the test finishes it.
function heldRecorder() {
  let finish = (_bytes: number) => {};
  const record = vi.fn(
    (_seconds: number, signal: AbortSignal) =>
      new Promise<{ fileName: string; data: Uint8Array }>((resolve) => {
        const done = (bytes: number) =>
          resolve({ fileName: "report.zip", data: new Uint8Array(bytes) });
        finish = done;
        signal.addEventListener("abort", () => done(2048));
      }),
  );
  return {
    recorder: { available: true, record },
    record,
    finish: (b: number) => finish(b),
  };
}

const reportEntries = async (api: {
  sendFeedback: ReturnType<typeof vi.fn>;
}) => {
  const { unzipSync } = await import("fflate");
  const blob = api.sendFeedback.mock.calls[0][0] as Blob;
  return Object.keys(unzipSync(new Uint8Array(await blob.arrayBuffer())));
};

/** The form under the voice category, in a voice channel, with a recorder the test holds. */
function mountRecording(id: number) {
  const held = heldRecorder();
  const api = mount(
    async () => ({ id }),
    {},
    {
      initialCategory: "voice",
      recorder: held.recorder,
    },
  );
  return { api, held };
}

const startRecording = () =>
  user().click(screen.getByRole("button", { name: "Записать звук, 30 с" }));

async function recordAndStop() {
  await startRecording();
  await user().click(screen.getByRole("button", { name: "Остановить" }));
  await screen.findByText("Звук записан: 2 КБ");
}

describe("the voice recording field", () => {
  it("outside voice only explains where recording works", () => {
    mount(async () => ({ id: 1 }), {}, { initialCategory: "voice" });
    expect(
      screen.getByText(/^Запись звука работает в голосовом канале\./),
    ).toBeInTheDocument();
    expect(
      screen.queryByRole("button", { name: "Записать звук, 30 с" }),
    ).toBeNull();
  });

  it("counts the 30 seconds down by the clock", async () => {
    vi.useFakeTimers();
    try {
      const { held } = mountRecording(1);
      fireEvent.click(
        screen.getByRole("button", { name: "Записать звук, 30 с" }),
      );
      expect(held.record).toHaveBeenCalledWith(30, expect.any(AbortSignal));
      const left = () => screen.getByText(/^Идёт запись: осталось/).textContent;
      expect(left()).toBe(
        "Идёт запись: осталось 30 с. Повторите проблему, если получится.",
      );
      act(() => vi.advanceTimersByTime(1000));
      expect(left()).toMatch(/осталось 29 с/);
      act(() => vi.advanceTimersByTime(12_500));
      expect(left()).toMatch(/осталось 17 с/);
      await act(async () => held.finish(4096));
      expect(screen.getByText("Звук записан: 4 КБ")).toBeInTheDocument();
    } finally {
      vi.useRealTimers();
    }
  });

  it("«Остановить» keeps what was recorded, «Убрать» drops it, and a kept one is sent", async () => {
    const { api } = mountRecording(5);
    await user().type(screen.getByLabelText("Опишите в двух словах"), "эхо");
    await recordAndStop();
    await user().click(screen.getByRole("button", { name: "Убрать" }));
    await recordAndStop();
    await user().click(sendButton());
    await screen.findByText(/Получили отчёт #5\./);
    expect(await reportEntries(api)).toContain("voice/report.zip");
  });

  it("a recording made before switching to another category is not sent", async () => {
    const { api } = mountRecording(6);
    await recordAndStop();
    await fill("Чат, личка, друзья", "не дошло");
    await user().click(sendButton());
    await screen.findByText(/Получили отчёт #6\./);
    expect((await reportEntries(api)).some((n) => n.startsWith("voice/"))).toBe(
      false,
    );
  });

  it("leaving the field mid-recording stops it and drops what it had; closing the form stops it too", async () => {
    const { api, held } = mountRecording(1);
    await startRecording();
    await user().click(screen.getByRole("radio", { name: "Другое" }));
    expect(held.record.mock.calls[0][1].aborted).toBe(true);
    await user().click(screen.getByRole("radio", { name: "Звук и голос" }));
    expect(
      screen.getByRole("button", { name: "Записать звук, 30 с" }),
    ).toBeInTheDocument();
    expect(screen.queryByText(/^Звук записан/)).toBeNull();

    await startRecording();
    api.unmount();
    expect(held.record.mock.calls[1][1].aborted).toBe(true);
    await act(async () => {});
    expect(toastTexts()).toEqual([]);
  });

  it.each([
    [
      "the engine's reason",
      new Error("Уже идёт диагностическая запись"),
      "Уже идёт диагностическая запись",
    ],
    ["a fallback without one", new Error(""), "Не получилось записать звук"],
  ])(
    "a failed recording toasts %s and offers the button again",
    async (_, failure, text) => {
      mount(
        async () => ({ id: 1 }),
        {},
        {
          initialCategory: "voice",
          recorder: { available: true, record: () => Promise.reject(failure) },
        },
      );
      await user().click(
        screen.getByRole("button", { name: "Записать звук, 30 с" }),
      );
      expect(
        await screen.findByRole("button", { name: "Записать звук, 30 с" }),
      ).toBeInTheDocument();
      expect(toastTexts()).toEqual([text]);
    },
  );
});

describe("the audio from before the problem", () => {
  const retroDump = {
    fileName: "voice-retro.zip",
    data: new Uint8Array(3072),
    seconds: 59.6,
  };

  it("while the dump is taken shows «Готовим запись», then offers it, attached by default", async () => {
    let deliver = (_: typeof retroDump) => {};
    const snapshot = new Promise<typeof retroDump>(
      (resolve) => (deliver = resolve),
    );
    const api = mount(
      async () => ({ id: 3 }),
      {},
      {
        initialCategory: "hotkeys",
        retro: { enabled: true, snapshot, onEnable: vi.fn() },
      },
    );
    expect(
      screen.getByRole("status", { name: "Готовим запись" }),
    ).toBeInTheDocument();
    await act(async () => deliver(retroDump));
    const attach = screen.getByRole("checkbox", {
      name: "Приложить последние 60 с звука до открытия формы (3 КБ)",
    });
    expect(attach).toBeChecked();
    await user().type(
      screen.getByLabelText("Опишите в двух словах"),
      "залипает",
    );
    await user().click(sendButton());
    await screen.findByText(/Получили отчёт #3\./);
    expect(await reportEntries(api)).toContain("voice/voice-retro.zip");
  });

  it("an unchecked dump stays out of the report", async () => {
    const api = mount(
      async () => ({ id: 4 }),
      {},
      {
        initialCategory: "voice",
        retro: {
          enabled: true,
          snapshot: Promise.resolve(retroDump),
          onEnable: vi.fn(),
        },
      },
    );
    await user().click(
      await screen.findByRole("checkbox", { name: /^Приложить последние/ }),
    );
    await user().type(screen.getByLabelText("Опишите в двух словах"), "тихо");
    await user().click(sendButton());
    await screen.findByText(/Получили отчёт #4\./);
    expect(await reportEntries(api)).not.toContain("voice/voice-retro.zip");
  });

  it.each([
    ["none was kept", Promise.resolve(null)],
    ["taking it failed", () => Promise.reject(new Error("нет буфера"))],
  ])("says there is none yet when %s", async (_, snapshotOf) => {
    const snapshot =
      typeof snapshotOf === "function" ? snapshotOf() : snapshotOf;
    mount(
      async () => ({ id: 1 }),
      {},
      {
        initialCategory: "voice",
        retro: { enabled: true, snapshot, onEnable: vi.fn() },
      },
    );
    expect(
      await screen.findByText(
        "Записи задним числом пока нет: она копится, пока вы в голосовом канале.",
      ),
    ).toBeInTheDocument();
  });

  it("switched off, offers «Включить запись задним числом» and confirms once switched on", async () => {
    const onEnable = vi.fn();
    mount(
      async () => ({ id: 1 }),
      {},
      {
        initialCategory: "voice",
        retro: { enabled: false, snapshot: null, onEnable },
      },
    );
    await user().click(
      screen.getByRole("button", { name: "Включить запись задним числом" }),
    );
    expect(onEnable).toHaveBeenCalledTimes(1);
    expect(
      screen.getByText(/^Включено\. Если проблема повторится/),
    ).toBeInTheDocument();
  });
});
