import { describe, expect, it } from "vitest";
import { channel } from "../realtime/testRecords";
import { displayedVoice } from "./displayedVoice";
import type { SignedInVoice, VoiceConnection } from "./features";

function engine(connectionState: VoiceConnection): SignedInVoice {
  return {
    state: {
      connectionState,
      participants: [
        {
          identity: "me",
          name: "Я",
          isLocal: true,
          isSpeaking: false,
          micEnabled: true,
          deafened: false,
          stats: {},
        },
      ],
      micEnabled: true,
      micWanted: false,
      deafened: false,
      inputMode: "vad",
    },
  } as unknown as SignedInVoice;
}

const [a, b] = [channel("a"), channel("b")];

describe("the voice the view shows", () => {
  it.each([
    ["idle", "disconnected", null, null, "disconnected", null],
    ["in a channel", "connected", a, null, "connected", "a"],
    ["switching to another", "connected", a, b, "connecting", "b"],
    ["joining from nowhere", "disconnected", null, b, "connecting", "b"],
    ["the pending one already connected", "connected", b, b, "connected", "b"],
  ] as const)(
    "%s",
    (_, state, shown, pending, expectedState, expectedChannel) => {
      const { voice, channel: shownChannel } = displayedVoice(
        engine(state),
        shown,
        pending,
      );
      expect(voice.state.connectionState).toBe(expectedState);
      expect(shownChannel?.id ?? null).toBe(expectedChannel);
      if (expectedState === "connecting") {
        // Nobody is shown in a room not entered yet, and the switch shows the wish.
        expect(voice.state.participants).toEqual([]);
        expect(voice.state.micEnabled).toBe(false);
      }
    },
  );
});
