import { act, cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { channel, detail, member, user } from "../../core/realtime/testRecords";
import type { Me } from "../../core/records/users";
import type {
  SignedInVoice,
  VoiceParticipantLike,
} from "../../core/signedIn/features";
import { testSpeakingFeed } from "../../voice/engine/testSpeakingFeed";
import { testMapHandlers, testMapWs } from "./testMapWs";
import { ChannelMap, type ChannelMapProps } from "./ChannelMap";

const rendered = vi.hoisted(() => [] as string[]);
vi.mock("./OccupantRow", async (original) => {
  const real = await original<typeof import("./OccupantRow")>();
  return {
    OccupantRow: (props: Parameters<typeof real.OccupantRow>[0]) => {
      rendered.push(props.person.id);
      return real.OccupantRow(props);
    },
  };
});

afterEach(cleanup);

const me = { ...user("me"), display_name: "Я" } as unknown as Me;
const inRoom = (identity: string, isLocal = false): VoiceParticipantLike => ({
  identity,
  name: identity,
  isLocal,
  isSpeaking: false,
  micEnabled: true,
  deafened: false,
  stats: {},
});

function mapInCall(
  lobbyVoice: { user_id: string; name: string; joined?: number }[] = [],
) {
  const { feed, speak } = testSpeakingFeed();
  const voice = {
    speaking: feed,
    state: {
      connectionState: "connected",
      participants: [inRoom("me", true), inRoom("u1"), inRoom("u2")],
      micEnabled: true,
      micWanted: true,
      deafened: false,
      inputMode: "vad",
    },
  } as unknown as SignedInVoice;
  const ws = testMapWs(
    detail({
      channels: [
        channel("lobby", { name: "Лобби", voice: lobbyVoice }),
        // Someone elsewhere with the same kind of row, who must not light up.
        channel("other", {
          name: "Другой",
          voice: [{ user_id: "u9", name: "u9" }],
        }),
      ],
      members: [member("me", { role: "owner" })],
    }),
  );
  // Handlers that keep their identity, as the workspace hands them in.
  const props: ChannelMapProps = {
    api: { base: "http://svc" } as ApiClient,
    me,
    ws,
    voice,
    voiceChannelId: "lobby",
    view: { kind: "voice" },
    ...testMapHandlers(),
  };
  const map = () => <ChannelMap {...props} />;
  const shown = render(map());
  rendered.length = 0;
  return { speak, again: () => shown.rerender(map()) };
}

const row = (id: string) => document.querySelector(`[data-user-id="${id}"]`);

describe("speaking on the channel map", () => {
  it("a voice of the user's room starting and stopping to speak renders its own row alone", () => {
    const { speak } = mapInCall();
    speak("u1", true);
    expect(rendered).toEqual(["u1"]);
    expect(row("u1")).toHaveClass("is-speaking");
    expect(row("u2")).not.toHaveClass("is-speaking");
    speak("u1", false);
    expect(rendered).toEqual(["u1", "u1"]);
    expect(row("u1")).not.toHaveClass("is-speaking");
  });

  it("the rows of other channels do not listen to the user's room", () => {
    const { speak } = mapInCall();
    speak("u9", true);
    expect(rendered).toEqual([]);
    expect(row("u9")).not.toHaveClass("is-speaking");
  });
});

describe("the map's own renders", () => {
  it("the map handed the same data again renders no row", () => {
    const { again } = mapInCall();
    again();
    expect(rendered).toEqual([]);
  });

  it("someone who joined the user's channel moments ago shows as connecting until 5 s passed, by the map's own clock", () => {
    vi.useFakeTimers();
    try {
      mapInCall([{ user_id: "u7", name: "u7", joined: Date.now() }]);
      expect(row("u7")).toHaveTextContent("подключается");
      act(() => vi.advanceTimersByTime(4900));
      expect(row("u7")).not.toBeNull();
      act(() => vi.advanceTimersByTime(200));
      expect(row("u7")).toBeNull();
      expect(row("u1")).not.toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });
});
