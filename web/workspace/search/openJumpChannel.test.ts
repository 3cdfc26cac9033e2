import { afterEach, describe, expect, it, vi } from "vitest";
import { channel } from "../../core/realtime/testRecords";
import type { Channel } from "../../core/records/communities";
import { currentToasts, setToasts } from "../../kit/toasts/toastStore";
import { openJumpChannel } from "./openJumpChannel";

describe("openJumpChannel", () => {
  afterEach(() => setToasts([]));

  it.each<[string, Partial<Channel>, string]>([
    ["a text channel is opened", { kind: "text" }, "openText"],
    ["a command channel is listened to", { command: true }, "listenCommand"],
    [
      "the user's own voice channel shows its room",
      { id: "mine" },
      "showVoice",
    ],
    ["another voice channel is joined", {}, "join"],
    [
      "a channel shut to the user only says so",
      { kind: "text", my_access: "view" },
      "toast",
    ],
  ])("%s, out of the home view", (_, over, expected) => {
    const calls: string[] = [];
    const record = (name: string) => vi.fn(() => void calls.push(name));
    openJumpChannel(channel("c", { name: "Штаб", ...over }), {
      leaveHome: record("leaveHome"),
      openText: record("openText"),
      ownVoiceChannelId: "mine",
      showVoice: record("showVoice"),
      join: record("join"),
      listenCommand: record("listenCommand"),
    });
    if (currentToasts().length > 0) calls.push("toast");
    expect(calls).toEqual(["leaveHome", expected]);
  });

  it("names the shut channel in its toast", () => {
    openJumpChannel(channel("c", { name: "Штаб", my_access: "view" }), {
      leaveHome: vi.fn(),
      openText: vi.fn(),
      ownVoiceChannelId: null,
      showVoice: vi.fn(),
      join: vi.fn(),
    });
    expect(currentToasts().map((t) => t.text)).toEqual([
      "В «Штаб» пускают только роли, которым открыт доступ",
    ]);
  });
});
