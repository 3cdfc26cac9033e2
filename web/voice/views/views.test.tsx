import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { MenuAction, MenuItem } from "../../kit";
import type { MicLevelReport } from "../engine/micProcessorSeam";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import {
  DEFAULT_AUDIO_SETTINGS,
  type AudioSettings,
} from "../settings/audioSettings";
import { AudioSettingsPanel } from "./AudioSettingsPanel";
import { elapsedText } from "./DiagnosticsPanel";
import { inputModeLabel } from "./inputModes";
import { micMenuItems } from "./micMenu";
import { ThresholdMeter } from "./ThresholdMeter";

afterEach(cleanup);

type State = VoiceEngine["state"];
const state = (over: Partial<State>) =>
  ({
    inputMode: "vad",
    pttActive: false,
    pttKey: null,
    inputDevices: [],
    activeInputDevice: "default",
    ...over,
  }) as State;

describe("the input mode in a few words", () => {
  it.each([
    [{ inputMode: "ptt", pttKey: "KeyV" }, "Рация · V"],
    [{ inputMode: "ptt", pttKey: "KeyV", pttActive: true }, "Рация · говорите"],
    [{ inputMode: "ptt" }, "Рация · клавиша не назначена"],
    [{ inputMode: "vad" }, "Активация голосом"],
    [{ inputMode: "voice" }, "Постоянно"],
  ] as const)("%o reads «%s»", (over, label) => {
    expect(inputModeLabel({ state: state(over) })).toBe(label);
  });
});

describe("the microphone menu", () => {
  const device = (deviceId: string, label: string) =>
    ({ deviceId, label }) as MediaDeviceInfo;
  const labels = (items: MenuItem[]) =>
    items.map((item) =>
      "label" in item
        ? `${(item as MenuAction).checked ? "✓" : ""}${item.label}`
        : "—",
    );

  it("lists devices with the active one ticked, the modes, and the way to settings", () => {
    const voice = {
      state: state({
        inputMode: "voice",
        inputDevices: [device("a", "Гарнитура"), device("b", "")],
        activeInputDevice: "b",
      }),
      switchInputDevice: vi.fn(async () => {}),
      setInputMode: vi.fn(async () => {}),
    };
    const openSettings = vi.fn();
    const items = micMenuItems(voice, openSettings);
    expect(labels(items)).toEqual([
      "Микрофон",
      "Гарнитура",
      "✓Микрофон 2",
      "—",
      "Как включается",
      "Рация (клавиша не назначена)",
      "Активация голосом",
      "✓Постоянно",
      "—",
      "Настройки голоса…",
    ]);
    (items[1] as MenuAction).onSelect();
    (items[5] as MenuAction).onSelect();
    (items[9] as MenuAction).onSelect();
    expect(voice.switchInputDevice).toHaveBeenCalledWith("a");
    expect(voice.setInputMode).toHaveBeenCalledWith("ptt");
    expect(openSettings).toHaveBeenCalled();
    expect((items[9] as MenuAction).icon).toBe("sliders");
  });

  it("with no device listed offers a disabled ticked «По умолчанию»", () => {
    const items = micMenuItems(
      { state: state({}), switchInputDevice: vi.fn(), setInputMode: vi.fn() },
      () => {},
    );
    expect(items[1]).toMatchObject({
      label: "По умолчанию",
      checked: true,
      disabled: true,
    });
  });
});

function panel(
  settings: Partial<AudioSettings>,
  over: Partial<Parameters<typeof AudioSettingsPanel>[0]> = {},
) {
  render(
    <AudioSettingsPanel
      settings={{ ...DEFAULT_AUDIO_SETTINGS, ...settings }}
      onChange={() => {}}
      diagnostics={{ status: "idle", elapsedSec: 0 }}
      onStartDiagnostics={() => {}}
      onStopDiagnostics={() => {}}
      denoiserLoad={null}
      retroAudio={false}
      deepFilterAvailable={true}
      {...over}
    />,
  );
}

describe("the audio settings panel", () => {
  it.each([
    [true, false, undefined],
    [false, true, "В этой сборке нет «Максимального» шумоподавления"],
    [null, true, "Проверяем, есть ли оно в этой сборке…"],
  ])(
    "with DeepFilterNet's files answering %s, «Максимальное» is disabled: %s",
    (available, disabled, hint) => {
      panel({}, { deepFilterAvailable: available });
      fireEvent.click(screen.getByRole("button", { name: "Шумоподавление" }));
      const max = screen.getByRole("option", { name: /Максимальное/ });
      expect(max.getAttribute("aria-disabled") === "true").toBe(disabled);
      if (hint) expect(max).toHaveTextContent(hint);
      else expect(max).not.toHaveTextContent("сборке");
    },
  );

  it("with quality «Музыка» the processing is disabled and the noise select shows «Выключено»", () => {
    panel({ quality: "music", enhancedNoiseSuppression: true });
    expect(
      screen.getByRole("group", { name: "Обработка микрофона" }),
    ).toBeDisabled();
    expect(
      screen.getByRole("button", { name: "Шумоподавление" }),
    ).toHaveTextContent("Выключено");
    expect(
      screen.getByRole("checkbox", { name: /Эхоподавление/ }),
    ).not.toBeChecked();
  });

  it.each(["recording", "saving"] as const)(
    "while a diagnostic recording is %s quality and processing cannot change",
    (status) => {
      panel({}, { diagnostics: { status, elapsedSec: 65 } });
      expect(
        screen.getByRole("button", { name: "Качество голоса" }),
      ).toBeDisabled();
      expect(
        screen.getByRole("checkbox", { name: /Эхоподавление/ }),
      ).toBeDisabled();
      expect(
        screen.getByRole("button", { name: "Шумоподавление" }),
      ).toBeDisabled();
      if (status === "recording")
        expect(
          screen.getByRole("button", { name: "Остановить и сохранить · 1:05" }),
        ).toBeEnabled();
      else
        expect(
          screen.getByRole("button", { name: "Сохраняем…" }),
        ).toBeDisabled();
    },
  );

  it("the retro checkbox is there only with a handler (the beta options)", () => {
    panel({});
    expect(
      screen.queryByRole("checkbox", { name: /Помнить последние 60 с/ }),
    ).toBeNull();
    cleanup();
    panel({}, { onRetroAudio: () => {} });
    expect(
      screen.getByRole("checkbox", { name: /Помнить последние 60 с/ }),
    ).toBeInTheDocument();
  });

  it("the denoiser's load is shown at «Максимальное», underruns in error style", () => {
    panel(
      { deepFilter: true },
      { denoiserLoad: { load: 0.734, underruns: 2 } },
    );
    expect(
      screen.getByText(/Нагрузка сейчас: 73% одного ядра/),
    ).toHaveTextContent(
      "Нагрузка сейчас: 73% одного ядра, не успевает, возможны щелчки.",
    );
  });

  it.each([
    [0, "0:00"],
    [9.7, "0:09"],
    [65, "1:05"],
    [120, "2:00"],
  ])("%d s of recording read %s", (seconds, text) => {
    expect(elapsedText(seconds)).toBe(text);
  });
});

describe("the voice-activation threshold", () => {
  function meter(auto: boolean) {
    let send: (report: MicLevelReport) => void = () => {};
    const onChange = vi.fn();
    render(
      <ThresholdMeter
        auto={auto}
        thresholdDb={-50}
        onChange={onChange}
        subscribeLevel={(handler) => {
          send = handler;
          return () => {};
        }}
      />,
    );
    return { send: (r: MicLevelReport) => act(() => send(r)), onChange };
  }

  it("with auto on the slider is disabled and follows the live threshold", () => {
    const { send } = meter(true);
    const slider = screen.getByRole("slider", { name: "Порог активации" });
    expect(slider).toBeDisabled();
    expect(slider).toHaveValue("-50");
    send({ levelDb: -30, meanDb: -40, open: true, thresholdDb: -42.4 });
    expect(slider).toHaveValue("-42");
    expect(screen.getByText(/дБ/)).toHaveTextContent("-42 дБ · передаётся");
  });

  it("by hand the slider sets the threshold and the live one is ignored", () => {
    const { send, onChange } = meter(false);
    send({ levelDb: -70, meanDb: -70, open: false, thresholdDb: -42 });
    const slider = screen.getByRole("slider", { name: "Порог активации" });
    expect(slider).toHaveValue("-50");
    expect(screen.getByText(/дБ/)).toHaveTextContent("-50 дБ · тишина");
    fireEvent.change(slider, { target: { value: "-33" } });
    expect(onChange).toHaveBeenCalledWith({ thresholdDb: -33 });
  });
});
