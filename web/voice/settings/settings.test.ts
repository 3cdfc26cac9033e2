import { beforeEach, describe, expect, it } from "vitest";
import {
  DEFAULT_AUDIO_SETTINGS,
  type AudioSettings,
  codecLabel,
  loadAudioSettings,
  withNoiseLevel,
} from "./audioSettings";
import { loadInputMode, saveInputDevice, loadInputDevice } from "./inputPrefs";
import { loadRejoin, saveRejoin } from "./rejoin";
import { captureOptions, processorOptions } from "./roomOptions";
import { loadVolumes, saveVolumes } from "./volumes";

beforeEach(() => localStorage.clear());

describe("audio settings from storage", () => {
  it.each([
    ["absent", null, {}],
    ["not JSON", "{oops", {}],
    ["a list", "[1,2]", {}],
    ["out-of-range threshold below", '{"vadThresholdDb":-85}', {}],
    ["out-of-range threshold above", '{"vadThresholdDb":-10}', {}],
    ["a threshold as text", '{"vadThresholdDb":"-40"}', {}],
    ["an unknown quality", '{"quality":"ultra"}', {}],
    ["an unknown profile", '{"vadSpeechProfile":"slow"}', {}],
    ["a threshold that is not a number", '{"vadThresholdDb":{}}', {}],
    [
      "valid values",
      '{"quality":"music","vadThresholdDb":-80,"leveler":true,"vadSpeechProfile":"fast"}',
      {
        quality: "music",
        vadThresholdDb: -80,
        leveler: true,
        vadSpeechProfile: "fast",
      },
    ],
    [
      "flags kept as stored",
      '{"deepFilter":true,"autoGainControl":false}',
      {
        deepFilter: true,
        autoGainControl: false,
      },
    ],
  ])("%s", (_name, stored, expected) => {
    if (stored !== null) localStorage.setItem("ramb-lora:audio", stored);
    expect(loadAudioSettings()).toEqual({
      ...DEFAULT_AUDIO_SETTINGS,
      ...expected,
    });
  });

  const FLAGS = (
    Object.keys(DEFAULT_AUDIO_SETTINGS) as (keyof AudioSettings)[]
  ).filter((key) => typeof DEFAULT_AUDIO_SETTINGS[key] === "boolean");
  const WRONG = ['"false"', '"true"', "7", "0", "{}", "[]", "null"];

  it.each(FLAGS.flatMap((flag) => WRONG.map((raw) => [flag, raw] as const)))(
    "%s stored as %s loads as its default",
    (flag, raw) => {
      localStorage.setItem("ramb-lora:audio", `{"${flag}":${raw}}`);
      expect(loadAudioSettings()[flag]).toBe(DEFAULT_AUDIO_SETTINGS[flag]);
    },
  );
});

describe("what the settings send", () => {
  it("lets the browser's suppressor run only at the standard noise level", () => {
    const enhanced = withNoiseLevel(DEFAULT_AUDIO_SETTINGS, "enhanced");
    expect(enhanced.noiseSuppression).toBe(true);
    expect(captureOptions(enhanced).noiseSuppression).toBe(false);
    expect(captureOptions(DEFAULT_AUDIO_SETTINGS).noiseSuppression).toBe(true);
  });

  it("sends music untouched: no processing even with a denoiser and voice activation", () => {
    const music = {
      ...DEFAULT_AUDIO_SETTINGS,
      quality: "music" as const,
      deepFilter: true,
    };
    expect(processorOptions(music, "vad")).toBeNull();
    expect(captureOptions(music)).toEqual({
      echoCancellation: false,
      noiseSuppression: false,
      autoGainControl: false,
      channelCount: 2,
    });
  });

  it.each([
    ["voice", "off", null],
    ["vad", "off", { denoiser: null, gateEnabled: true }],
    ["voice", "enhanced", { denoiser: "rnnoise", gateEnabled: false }],
    ["ptt", "max", { denoiser: "deepfilter", gateEnabled: false }],
  ] as const)("mode %s at noise level %s", (mode, level, expected) => {
    const options = processorOptions(
      withNoiseLevel(DEFAULT_AUDIO_SETTINGS, level),
      mode,
    );
    if (expected === null) expect(options).toBeNull();
    else expect(options).toMatchObject(expected);
  });

  it("labels the codec by the quality, with the standard rate for anything unknown", () => {
    expect(codecLabel("standard")).toBe("Opus, 48 кбит/с");
    expect(codecLabel("music")).toBe("Opus, 128 кбит/с, стерео");
    expect(codecLabel("ultra")).toBe("Opus, 48 кбит/с");
  });
});

describe("small voice records", () => {
  it("reads the input mode, falling back to voice activation", () => {
    expect(loadInputMode()).toBe("vad");
    localStorage.setItem("ramb-lora:input-mode", "ptt");
    expect(loadInputMode()).toBe("ptt");
    localStorage.setItem("ramb-lora:input-mode", "loud");
    expect(loadInputMode()).toBe("vad");
  });

  it("forgets the default input device", () => {
    saveInputDevice("usb-1");
    expect(loadInputDevice()).toBe("usb-1");
    saveInputDevice("default");
    expect(loadInputDevice()).toBeNull();
  });

  it("keeps valid volumes, drops the rest, and saves only changed ones, newest 500", () => {
    localStorage.setItem("ramb-lora:volumes", '{"a":0.5,"b":3,"c":"1","d":2}');
    expect([...loadVolumes()]).toEqual([
      ["a", 0.5],
      ["d", 2],
    ]);
    saveVolumes(
      new Map([
        ["a", 1],
        ["b", 1.0005],
      ]),
    );
    expect(localStorage.getItem("ramb-lora:volumes")).toBe("{}");
    const many = new Map(Array.from({ length: 600 }, (_, i) => [`u${i}`, 0.5]));
    saveVolumes(many);
    const saved = Object.keys(
      JSON.parse(localStorage.getItem("ramb-lora:volumes")!),
    );
    expect(saved).toHaveLength(500);
    expect(saved[0]).toBe("u100");
  });

  it("offers a rejoin only to the same user, with a channel, within ten minutes", () => {
    const info = {
      userId: "u1",
      communityId: "c",
      channelId: "ch",
      channelName: "Общий",
    };
    saveRejoin(info, 1_000);
    expect(loadRejoin("u1", 601_000)).toEqual({ ...info, at: 1_000 });
    expect(loadRejoin("u1", 601_001)).toBeNull();
    expect(loadRejoin("u2", 2_000)).toBeNull();
    saveRejoin({ ...info, channelId: "" }, 1_000);
    expect(loadRejoin("u1", 2_000)).toBeNull();
    localStorage.setItem("pelk:rejoin", "{");
    expect(loadRejoin("u1")).toBeNull();
  });

  it.each([
    ["a channel id that is a number", { channelId: 7 }],
    ["a channel name that is an object", { channelName: {} }],
    ["a community id that is false", { communityId: false }],
    ["a time written as text", { at: "1000" }],
  ])("offers no rejoin with %s", (_name, wrong) => {
    const info = {
      userId: "u1",
      communityId: "c",
      channelId: "ch",
      channelName: "Общий",
      at: 1_000,
    };
    localStorage.setItem("pelk:rejoin", JSON.stringify({ ...info, ...wrong }));
    expect(loadRejoin("u1", 2_000)).toBeNull();
  });
});
