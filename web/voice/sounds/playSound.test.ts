import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { playSound, resetSoundsForTests } from "./playSound";
import { resetSoundPrefsForTests, saveSoundPrefs } from "./soundPrefs";
import { loadSoundPrefs } from "./soundPrefs";

// A context that only records the peaks the notes rise to.
class RecordingContext {
  static peaks: number[] = [];
  state = "running";
  currentTime = 0;
  async close() {
    this.state = "closed";
  }
  destination = {};
  createMediaStreamSource() {
    return { connect() {} };
  }
  createOscillator() {
    return {
      type: "sine",
      frequency: { setValueAtTime() {}, exponentialRampToValueAtTime() {} },
      connect() {},
      start() {},
      stop() {},
    };
  }
  createGain() {
    return {
      gain: {
        setValueAtTime() {},
        linearRampToValueAtTime: (value: number) =>
          RecordingContext.peaks.push(value),
        exponentialRampToValueAtTime() {},
      },
      connect() {},
    };
  }
}

beforeEach(() => {
  localStorage.clear();
  resetSoundPrefsForTests();
  resetSoundsForTests();
  RecordingContext.peaks = [];
  vi.stubGlobal("AudioContext", RecordingContext);
  vi.useFakeTimers();
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const played = () => RecordingContext.peaks.length;

describe("playSound", () => {
  it("squares the volume: 0.5 peaks at 0.0625", () => {
    playSound("mute");
    expect(RecordingContext.peaks).toEqual([0.0625]);
  });

  it("plays nothing at volume 0, even forced", () => {
    saveSoundPrefs({ ...loadSoundPrefs(), volume: 0 });
    playSound("otherJoin", true);
    expect(played()).toBe(0);
  });

  it("plays a switched-off group only when forced", () => {
    saveSoundPrefs({ ...loadSoundPrefs(), presence: false });
    playSound("otherJoin");
    expect(played()).toBe(0);
    playSound("otherJoin", true);
    expect(played()).toBe(1);
  });

  it("plays a repeated cue once within 120 ms, different cues both", () => {
    playSound("mute");
    vi.advanceTimersByTime(50);
    playSound("mute");
    playSound("unmute");
    expect(played()).toBe(2);
    vi.advanceTimersByTime(120);
    playSound("mute");
    expect(played()).toBe(3);
  });
});

describe("sound prefs", () => {
  it("takes each stored value only when it has the right type and range", () => {
    localStorage.setItem(
      "pelk:sounds",
      '{"presence":false,"controls":"no","volume":1.5}',
    );
    expect(loadSoundPrefs()).toEqual({
      presence: false,
      controls: true,
      ready: true,
      volume: 0.5,
    });
  });
});
