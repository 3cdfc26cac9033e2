import { beforeEach, describe, expect, it, vi } from "vitest";
import {
  clearLastVoice,
  isAutoConnectEnabled,
  loadLastVoice,
  saveLastVoice,
  setAutoConnect,
} from "./lastVoice";

const mine = {
  userId: "me",
  communityId: "club",
  channelId: "voice-1",
  channelName: "Общий",
};

beforeEach(() => localStorage.clear());

describe("last voice channel", () => {
  it("is given back only to the user who joined it", () => {
    saveLastVoice(mine);
    expect(loadLastVoice("me")).toEqual(mine);
    expect(loadLastVoice("someone-else")).toBeNull();
    clearLastVoice();
    expect(loadLastVoice("me")).toBeNull();
  });

  it.each([
    ["damaged text", "{oops"],
    ["no channel", JSON.stringify({ ...mine, channelId: "" })],
    ["not an object", "42"],
  ])("reads %s as nothing", (_, text) => {
    localStorage.setItem("pelk:last-voice", text);
    expect(loadLastVoice("me")).toBeNull();
  });
});

describe("auto-connect switch", () => {
  it.each([
    ["absent", null, true],
    ["on", "1", true],
    ["off", "0", false],
    ["anything else", "no", true],
  ])("%s reads as %s", (_, value, enabled) => {
    if (value !== null) localStorage.setItem("pelk:auto-connect", value);
    expect(isAutoConnectEnabled()).toBe(enabled);
  });

  it("is enabled when storage cannot be read, and stores 1 and 0", () => {
    setAutoConnect(false);
    expect(localStorage.getItem("pelk:auto-connect")).toBe("0");
    setAutoConnect(true);
    expect(localStorage.getItem("pelk:auto-connect")).toBe("1");
    setAutoConnect(false);
    const broken = vi
      .spyOn(Storage.prototype, "getItem")
      .mockImplementation(() => {
        throw new Error("denied");
      });
    expect(isAutoConnectEnabled()).toBe(true);
    broken.mockRestore();
  });
});
