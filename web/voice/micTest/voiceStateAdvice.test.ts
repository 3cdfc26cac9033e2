import { describe, expect, it } from "vitest";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { checkState } from "./fakeCheckState";
import { voiceStateAdvice } from "./voiceStateAdvice";

const voice = (over: Partial<VoiceEngine["state"]>) => ({
  state: checkState(over),
});

const OFF = "В канале ваш микрофон выключен";
const HELD =
  "Он не включился сам, хотя вы его не выключали. Нажмите на микрофон в канале, чтобы попробовать снова.";

describe("the channel's microphone in the microphone test's advice", () => {
  it.each([
    ["on", { micWanted: true, micEnabled: true }, []],
    [
      "switched off by the user",
      { micWanted: false, micEnabled: false },
      [{ level: "warn", title: OFF, detail: undefined }],
    ],
    [
      "held off although wanted (its processing could not start)",
      { micWanted: true, micEnabled: false },
      [{ level: "warn", title: OFF, detail: HELD }],
    ],
    [
      "off while out of the channel",
      { connectionState: "disconnected", micEnabled: false },
      [],
    ],
  ] as const)("%s", (_, over, expected) => {
    expect(voiceStateAdvice(voice(over), false, false)).toEqual(expected);
  });
});
