import {
  act,
  cleanup,
  fireEvent,
  render,
  screen,
} from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { DEFAULT_AUDIO_SETTINGS } from "../settings/audioSettings";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { checkState } from "./fakeCheckState";
import { MicCheck } from "./MicCheck";
import type { MicTestRecording } from "./micTestTypes";

const playback = vi.hoisted(() => ({ ended: [] as (() => void)[] }));
const recorder = vi.hoisted(() => ({
  finish: null as ((recording: MicTestRecording) => void) | null,
}));

vi.mock("./recordMicTest", () => ({
  recordMicTest: () =>
    new Promise<MicTestRecording>((resolve) => {
      recorder.finish = resolve;
    }),
}));
vi.mock("../mic/deepFilterFiles", () => ({
  deepFilterAvailable: async () => false,
}));
vi.mock("./playSamples", () => ({
  playSamples: (_s: Float32Array, _r: number, onEnded: () => void) => {
    playback.ended.push(onEnded);
    return { stop: onEnded };
  },
}));

function speech(): MicTestRecording {
  const tone = (seconds: number, amplitude: number) =>
    Float32Array.from(
      { length: seconds * 48000 },
      (_, i) => amplitude * Math.sin((2 * Math.PI * 1000 * i) / 48000),
    );
  return {
    sampleRate: 48000,
    silence: tone(2.5, 0),
    speech: tone(4, 0.05),
    deviceLabel: "Микрофон",
  };
}

type Fake = {
  state: VoiceEngine["state"];
  toggleDeafen: ReturnType<typeof vi.fn>;
};

function voice(over: Partial<VoiceEngine["state"]>): Fake {
  const fake: Fake = {
    state: checkState(over),
    toggleDeafen: vi.fn(async () => {
      fake.state.deafened = !fake.state.deafened;
    }),
  };
  return fake;
}

function renderCheck(fake: Fake) {
  const engine = {
    ...fake,
    get state() {
      return fake.state;
    },
    refreshDevices: vi.fn(async () => {}),
    setAudioSettings: vi.fn(async () => {}),
  } as unknown as VoiceEngine;
  render(<MicCheck voice={engine} />);
}

async function runToPlayback() {
  await act(async () => {
    fireEvent.click(screen.getByRole("button", { name: /Проверить микрофон/ }));
  });
  await act(async () => recorder.finish?.(speech()));
}

beforeEach(() => {
  playback.ended = [];
});
afterEach(cleanup);

describe("the channel's sound around a microphone test", () => {
  it.each([
    ["comes back after the playback", {}, () => {}, 2, false],
    [
      "stays on for someone who switched it on meanwhile",
      {},
      (fake: Fake): void => {
        fake.state.deafened = false;
      },
      1,
      false,
    ],
    [
      "is not touched for someone who left meanwhile",
      {},
      (fake: Fake): void => {
        fake.state.connectionState = "disconnected";
      },
      1,
      true,
    ],
    [
      "stays off for someone who had it off",
      { deafened: true },
      () => {},
      0,
      true,
    ],
  ] as const)("%s", async (_why, over, meanwhile, toggles, deafenedAfter) => {
    const fake = voice(over);
    renderCheck(fake);
    await runToPlayback();
    expect(playback.ended).toHaveLength(1);
    meanwhile(fake);
    await act(async () => playback.ended[0]());
    expect(fake.toggleDeafen).toHaveBeenCalledTimes(toggles);
    expect(fake.state.deafened).toBe(deafenedAfter);
  });
});

describe("fix buttons", () => {
  it("are disabled while a diagnostic recording runs", async () => {
    const fake = voice({
      audioSettings: { ...DEFAULT_AUDIO_SETTINGS, echoCancellation: false },
      diagnostics: { status: "recording", elapsedSec: 3 },
    });
    renderCheck(fake);
    await runToPlayback();
    expect(
      screen.getByRole("button", { name: "Включить эхоподавление" }),
    ).toBeDisabled();
  });
});

describe("a denoiser that failed during the test", () => {
  it("heads the result, saying why, and no fix offers the «Максимальное» that cannot run", async () => {
    renderCheck(
      voice({
        audioSettings: { ...DEFAULT_AUDIO_SETTINGS, deepFilter: true },
      }),
    );
    await act(async () => {
      fireEvent.click(
        screen.getByRole("button", { name: /Проверить микрофон/ }),
      );
    });
    await act(async () =>
      recorder.finish?.({
        ...speech(),
        denoiserFailure: "не удалось загрузить df_bg.wasm: 404",
      }),
    );
    const lists = screen.getAllByRole("list");
    const first = lists[lists.length - 1].querySelector("li");
    expect(first).toHaveClass("is-bad");
    expect(first).toHaveTextContent(
      "Шумоподавление «Максимальное» не запустилось" +
        "Проверка записана без него: не удалось загрузить df_bg.wasm: 404.",
    );
    expect(
      screen.queryByRole("button", { name: "Включить «Максимальное»" }),
    ).toBeNull();
  });
});
