import { describe, expect, it, vi } from "vitest";
import {
  DEFAULT_AUDIO_SETTINGS,
  withNoiseLevel,
} from "../settings/audioSettings";
import type { VoiceRoom } from "../room/voiceRoom";
import type { DenoiserLoad } from "./voiceState";
import { MicProcessing } from "./micProcessing";
import { DEEP_FILTER_FALLBACK_TEXT } from "./voiceTexts";

/** A processing host on a room whose microphone takes a processor; answers the loads hook. */
async function deepFilterWatch(chosen = true, refuse?: Error) {
  const settings = withNoiseLevel(
    { ...DEFAULT_AUDIO_SETTINGS },
    chosen ? "max" : "enhanced",
  );
  let processor: unknown;
  const micTrack = {
    processor: () => processor,
    setProcessor: async (next: unknown) => {
      if (refuse) throw refuse;
      processor = next;
    },
  };
  const room = { local: { micTrack: () => micTrack } } as unknown as VoiceRoom;
  const host = {
    room: () => room,
    settings: () => settings,
    inputMode: () => "voice" as const,
    showError: vi.fn(),
    log: vi.fn(),
    changed: vi.fn(),
    holdMic: vi.fn(async () => {}),
    processingRecovered: vi.fn(),
    fallBackFromDeepFilter: vi.fn(),
  };
  let onLoad: (load: DenoiserLoad | null) => void = () => {};
  const destroy = vi.fn(async () => {});
  const processing = new MicProcessing(host, (options, _onLevel, loads) => {
    onLoad = loads;
    return {
      name: "ramb-lora-mic",
      currentOptions: options,
      update: async () => {},
      destroy,
    };
  });
  await processing.apply();
  return { host, processing, onLoad, destroy };
}

const slow = { load: 0.95, underruns: 0 };
const starved = { load: 0.5, underruns: 12 };
const fine = { load: 0.4, underruns: 0 };

describe("DeepFilterNet watch", () => {
  it.each([
    { name: "three slow reports", loads: [slow, slow, slow], falls: 1 },
    {
      name: "three with missing samples",
      loads: [starved, slow, starved],
      falls: 1,
    },
    {
      name: "at exactly 0.9",
      loads: [0.9, 0.9, 0.9].map((load) => ({ load, underruns: 0 })),
      falls: 1,
    },
    {
      name: "a good report between",
      loads: [slow, slow, fine, slow, slow],
      falls: 0,
    },
    {
      name: "the denoiser removed between",
      loads: [slow, slow, null, slow],
      falls: 0,
    },
    { name: "six slow reports", loads: Array(6).fill(slow), falls: 2 },
  ])("$name → falls back $falls time(s)", async ({ loads, falls }) => {
    const { host, processing, onLoad } = await deepFilterWatch();
    for (const load of loads) onLoad(load);
    expect(host.fallBackFromDeepFilter).toHaveBeenCalledTimes(falls);
    if (falls)
      expect(host.showError).toHaveBeenCalledWith(DEEP_FILTER_FALLBACK_TEXT);
    expect(processing.denoiserLoad).toEqual(loads.at(-1));
  });

  it("never falls back once DeepFilterNet is no longer chosen", async () => {
    const { host, onLoad } = await deepFilterWatch(false);
    for (let i = 0; i < 3; i++) onLoad(slow);
    expect(host.fallBackFromDeepFilter).not.toHaveBeenCalled();
  });
});

describe("a processor that cannot start", () => {
  it("is destroyed, shown and, with DeepFilterNet chosen, falls back", async () => {
    const { host, processing, destroy } = await deepFilterWatch(
      true,
      new Error("не удалось загрузить df_bg.wasm: 404"),
    );
    expect(destroy).toHaveBeenCalledOnce();
    expect(processing.current).toBeNull();
    expect(host.showError).toHaveBeenCalledWith(
      "Обработка микрофона не включилась: не удалось загрузить df_bg.wasm: 404",
    );
    expect(host.log).toHaveBeenCalledWith("voice.processing.error", {
      error: "не удалось загрузить df_bg.wasm: 404",
      deepFilter: true,
    });
    expect(host.fallBackFromDeepFilter).toHaveBeenCalledOnce();
  });
});
