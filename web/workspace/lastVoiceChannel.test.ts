import { describe, expect, it } from "vitest";
import type { Channel } from "../core/records/communities";
import { lastVoiceChannel } from "./lastVoiceChannel";
import { initialNav, workspaceNav } from "./nav/workspaceNav";

const channel = (id: string, my_access = "full", kind = "voice") =>
  ({ id, name: id, kind, my_access }) as Channel;
type Args = Parameters<typeof lastVoiceChannel>[0];

const detail: Args["detail"] = {
  channels: [
    channel("general"),
    channel("closed", "view"),
    channel("chat", "full", "text"),
  ],
};

// The user was in `was`, then in no channel; what the way back offers then.
function after(was: string, change: Partial<Args> = {}) {
  const inVoice = workspaceNav(initialNav(null), {
    type: "voice",
    channelId: was,
  });
  const out = workspaceNav(inVoice, { type: "voice", channelId: null });
  const offer = (nav: typeof out, more: Partial<Args> = {}) =>
    lastVoiceChannel({
      voiceChannelId: nav.voiceChannelId,
      lastVoiceChannelId: nav.lastVoiceChannelId,
      detail,
      rejoinOffered: false,
      ...more,
    });
  return { during: offer(inVoice), after: offer(out, change) };
}

describe("lastVoiceChannel", () => {
  it("offers the channel the user left, and nothing while in voice", () => {
    const { during, after: back } = after("general");
    expect(during).toBeNull();
    expect(back?.id).toBe("general");
  });

  it.each<[string, string, Partial<Args>]>([
    ["while a rejoin offer stands", "general", { rejoinOffered: true }],
    ["for a channel the user may only see", "closed", {}],
    ["for a channel not in the open community", "elsewhere", {}],
    ["without an open community", "general", { detail: null }],
  ])("offers nothing %s", (_, was, change) => {
    expect(after(was, change).after).toBeNull();
  });
});
