import { describe, expect, it } from "vitest";
import { mainViewOf, type MainViewName } from "./mainViewOf";

type Input = Parameters<typeof mainViewOf>[0];
const base: Input = {
  home: null,
  view: { kind: "text" },
  inVoice: false,
  hasDetail: true,
  hasTextChannel: true,
};

describe("mainViewOf", () => {
  it.each<[string, Partial<Input>, MainViewName]>([
    ["the events home page", { home: { kind: "events" } }, "myEvents"],
    [
      "friends over a voice room",
      { home: { kind: "friends" }, view: { kind: "voice" }, inVoice: true },
      "home",
    ],
    ["a direct chat", { home: { kind: "dm", chatId: "c" } }, "home"],
    [
      "the voice room while in voice",
      { view: { kind: "voice" }, inVoice: true },
      "voiceRoom",
    ],
    [
      "the text channel once out of voice",
      { view: { kind: "voice" } },
      "textChannel",
    ],
    ["the schedule", { view: { kind: "schedule" }, inVoice: true }, "schedule"],
    [
      "no schedule without a community",
      { view: { kind: "schedule" }, hasDetail: false },
      "textChannel",
    ],
    ["the text channel", {}, "textChannel"],
    ["the hint without a channel", { hasTextChannel: false }, "empty"],
    [
      "nothing before a community loads",
      { hasTextChannel: false, hasDetail: false },
      "nothing",
    ],
  ])("%s", (_, over, expected) => {
    expect(mainViewOf({ ...base, ...over })).toBe(expected);
  });
});
