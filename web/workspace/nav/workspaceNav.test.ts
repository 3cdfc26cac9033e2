import { describe, expect, it } from "vitest";
import {
  initialNav,
  workspaceNav,
  type WorkspaceNavMessage,
  type WorkspaceNavState,
} from "./workspaceNav";

const at = (over: Partial<WorkspaceNavState> = {}): WorkspaceNavState => ({
  ...initialNav(null),
  ...over,
});
const dm = { kind: "dm", chatId: "c1" } as const;
const friends = { kind: "friends" } as const;

describe("workspaceNav", () => {
  it.each<
    [string, WorkspaceNavState, WorkspaceNavMessage, Partial<WorkspaceNavState>]
  >([
    [
      "a home view replaces the community",
      at(),
      { type: "home", home: dm },
      { home: dm },
    ],
    [
      "the home button opens friends",
      at(),
      { type: "friends" },
      { home: friends },
    ],
    [
      "the home button keeps an open chat",
      at({ home: dm }),
      { type: "friends" },
      { home: dm },
    ],
    [
      "a community leaves the home area",
      at({ home: dm }),
      { type: "leaveHome" },
      { home: null },
    ],
    [
      "a community keeps the view kind",
      at({ view: { kind: "schedule" } }),
      { type: "leaveHome" },
      { home: null, view: { kind: "schedule" } },
    ],
    [
      "the channel map picks the view",
      at(),
      { type: "view", view: { kind: "schedule" } },
      { view: { kind: "schedule" } },
    ],
    [
      "a text channel from a toast leaves home for the text view",
      at({ home: dm, view: { kind: "voice" } }),
      { type: "textChannel" },
      { home: null, view: { kind: "text" } },
    ],
    [
      "the schedule leaves home",
      at({ home: friends }),
      { type: "schedule" },
      { home: null, view: { kind: "schedule" } },
    ],
    [
      "the voice bar opens the room from home",
      at({ home: friends }),
      { type: "voiceRoom" },
      { home: null, view: { kind: "voice" } },
    ],
    [
      "a join shows the room but leaves home alone",
      at({ home: friends }),
      { type: "join" },
      { home: friends, view: { kind: "voice" } },
    ],
    [
      "entering voice shows the room and remembers the channel",
      at({ view: { kind: "schedule" } }),
      { type: "voice", channelId: "v1" },
      {
        view: { kind: "voice" },
        voiceChannelId: "v1",
        lastVoiceChannelId: "v1",
      },
    ],
    [
      "leaving voice falls back to text and keeps the last channel",
      at({
        view: { kind: "voice" },
        voiceChannelId: "v1",
        lastVoiceChannelId: "v1",
      }),
      { type: "voice", channelId: null },
      {
        view: { kind: "text" },
        voiceChannelId: null,
        lastVoiceChannelId: "v1",
      },
    ],
    [
      "moving between voice channels keeps the view",
      at({
        view: { kind: "text" },
        voiceChannelId: "v1",
        lastVoiceChannelId: "v1",
      }),
      { type: "voice", channelId: "v2" },
      {
        view: { kind: "text" },
        voiceChannelId: "v2",
        lastVoiceChannelId: "v2",
      },
    ],
  ])("%s", (_, state, message, expected) => {
    expect(workspaceNav(state, message)).toEqual({ ...state, ...expected });
  });

  it("hands back the same state when the voice channel did not change", () => {
    const state = at({ voiceChannelId: "v1" });
    expect(workspaceNav(state, { type: "voice", channelId: "v1" })).toBe(state);
  });

  it.each([
    ["in voice opens on the room", "v1", "voice"],
    ["out of voice opens on the text channel", null, "text"],
  ])("a workspace mounted %s", (_, channelId, kind) => {
    expect(initialNav(channelId)).toMatchObject({
      view: { kind },
      lastVoiceChannelId: channelId,
    });
  });
});
