import { describe, expect, it } from "vitest";
import type { Channel } from "../../core/records/communities";
import { bindingLabel } from "../hotkeys";
import { queueAheadText } from "../queue";
import { voiceCountText } from "./voiceCountText";
import { voiceButtonTips } from "./voiceButtonTips";

const hotkeys = {
  ptt: null,
  mute: null,
  deafen: null,
  command: null,
  whisper: null,
  ready: null,
  notReady: null,
};
const state = {
  serverMuted: false,
  inputMode: "vad" as const,
  pttKey: null,
  micEnabled: true,
  deafened: false,
  hotkeys,
};

describe("voice button tips", () => {
  it.each([
    [
      "push-to-talk on Space",
      { inputMode: "ptt", pttKey: "Space" },
      "",
      `Рация: говорите, пока зажата ${bindingLabel("Space")}`,
    ],
    [
      "push-to-talk without a key",
      { inputMode: "ptt" },
      "",
      "Рация: клавиша не назначена, назначьте её в настройках",
    ],
    [
      "server-muted in a listen-only channel",
      { serverMuted: true },
      "В этом канале только слушают",
      "В этом канале только слушают",
    ],
    ["server-muted", { serverMuted: true }, "", "Заглушены модератором"],
    [
      "microphone on with a mute key",
      { hotkeys: { ...hotkeys, mute: "KeyM" } },
      "",
      `Выключить микрофон · ${bindingLabel("KeyM")}`,
    ],
    ["microphone off", { micEnabled: false }, "", "Включить микрофон"],
  ] as const)("%s: «%s»", (_, change, blocked, tip) => {
    expect(
      voiceButtonTips({ state: { ...state, ...change } }, blocked).mic,
    ).toBe(tip);
  });

  it("names the sound toggle by what it does, with its key", () => {
    expect(voiceButtonTips({ state }, "").deafen).toBe("Выключить звук");
    expect(
      voiceButtonTips(
        {
          state: {
            ...state,
            deafened: true,
            hotkeys: { ...hotkeys, deafen: "KeyD" },
          },
        },
        "",
      ).deafen,
    ).toBe(`Включить звук · ${bindingLabel("KeyD")}`);
  });
});

describe("people and queue counts", () => {
  const voice: Pick<Channel, "kind" | "command" | "user_limit"> = {
    kind: "voice",
    command: false,
    user_limit: 0,
  };
  it.each([
    [{ ...voice, user_limit: 8 }, 3, "3 из 8"],
    [voice, 3, "3 человека"],
    [voice, 5, "5 человек"],
    [voice, 1, "1 человек"],
    [voice, 21, "21 человек"],
  ])("%o with %i reads «%s»", (channel, n, text) => {
    expect(voiceCountText(channel, n)).toBe(text);
  });

  it.each([
    [0, "Следующее место ваше"],
    [2, "Перед вами 2 человека"],
    [5, "Перед вами 5 человек"],
  ])("%i ahead reads «%s»", (n, text) => {
    expect(queueAheadText(n)).toBe(text);
  });
});
